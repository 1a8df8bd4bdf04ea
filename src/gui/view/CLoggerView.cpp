/*
 * Draws the graph into an image and answers the mouse from the plot positions that drawing
 * returned. Changes only mark the image dirty; the next paint event redraws it through
 * RenderIfNeeded, which also renews hits_, and then puts the readout line and the drag rectangle
 * on top. Mouse handlers turn x positions into reading indexes with ReadingAt and ReadingFrom, so
 * they work from the last drawn layout. A left drag zooms by changing the shared logger state,
 * while a right click only emits a request for the owner to carry out.
 */
#include "gui/view/CLoggerView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstdio>

#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "core/view/ZoomToReadings.h"
#include "render/GraphRenderer.h"
#include "render/GraphStyle.h"
#include "render/GraphTexts.h"
#include "render/LargeImage.h"
#include "render/TimeScale.h"

namespace tarvin::gui {
namespace {

constexpr int TimePane = 2;
constexpr int FirstChannelPane = 3;

// Two decimals when the channel has 2, otherwise one: 21.456 gives "21.46 " or "21.5 ". The unit
// is stored as code page 936 and has to be converted before Qt can show it.
QString ReadoutValue(float value, std::int32_t decimals, const std::string& unit) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, decimals == 2 ? "%3.2f " : "%3.1f ", static_cast<double>(value));
  return QString::fromLatin1(buffer) + QString::fromStdString(Cp936ToUtf8(unit));
}

}  // namespace

CLoggerView::CLoggerView(LoggerState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setMouseTracking(true);
  // Qt then skips erasing the background, which is fine because the image covers the whole widget
  // on every paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(1, 1);
}

void CLoggerView::Invalidate() {
  layers_.Invalidate();
  InvalidateCurves();
}

void CLoggerView::InvalidateCurves() {
  dirty_ = true;
  // Zero means that no readout line is drawn. The old line belongs to the old layout, so it goes
  // until the mouse moves again.
  cursorX_ = 0;
  update();
}

void CLoggerView::SetOptions(const render::GraphOptions& options) {
  options_ = options;
  Invalidate();
}

render::PlotRect CLoggerView::PlotRect() const { return hits_.plots.empty() ? render::PlotRect{} : hits_.plots.back(); }

void CLoggerView::RenderIfNeeded() {
  if (!dirty_ && graph_.size() == size()) return;
  // Runs once per pending recompute, before drawing, since the drawing reads the statistics.
  // Clearing the flag keeps later paints from emitting DocumentOpened again, and the cached layers
  // are dropped because they may show the old statistics.
  if (state_.ReadingCount > 0 && state_.RecomputePending) {
    emit DocumentOpened();
    RecomputeGraphStatistics(state_);
    state_.RecomputePending = false;
    layers_.Invalidate();
  }
  // The image is allocated again only for a new size; otherwise its memory is reused.
  if (graph_.size() != size()) graph_ = render::LargeImage(size(), QImage::Format_RGB32);
  hits_ = layers_.Draw(graph_, state_, options_).hits;
  dirty_ = false;
}

void CLoggerView::paintEvent(QPaintEvent*) {
  RenderIfNeeded();
  QPainter painter(this);
  painter.drawImage(0, 0, graph_);
  if (cursorX_ != 0) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(cursorX_, cursorPlot_.top, cursorX_, cursorPlot_.bottom);
  }
  if (dragging_) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A drag to the left or upwards gives a negative width or height, which normalized() turns
    // round.
    painter.drawRect(QRect(dragStart_, dragCurrent_).normalized());
  }
}

void CLoggerView::resizeEvent(QResizeEvent* event) {
  dirty_ = true;
  cursorX_ = 0;
  QWidget::resizeEvent(event);
}

int CLoggerView::ReadingAt(int x) const {
  const int n = std::min(state_.ReadingCount, static_cast<int>(MaxReadings));
  // Before the first drawing there are no plots, so index 0 is returned; callers must make sure
  // there is a reading to look up.
  if (n <= 0 || hits_.plots.empty()) return 0;
  if (hits_.byTime) {
    // The curve is drawn on a time scale: the reading nearest the time under x.
    const auto t = hits_.firstSecond + static_cast<std::int64_t>(std::llround((x - hits_.firstX) * hits_.secondsPerPixel));
    // A time after the last reading finds none, so the index is held at the last one.
    const int after = std::min(render::FirstReadingAtOrAfter(state_, t), n - 1);
    if (after == 0) return 0;
    const auto seconds = [&](int i) { return StampSeconds(state_.ReadingTimes[static_cast<std::size_t>(i)]); };
    // Picks the closer neighbour: with readings at 500 and 650 seconds, 560 gives the first and
    // 600 the second. A tie goes to the later reading.
    return t - seconds(after - 1) < seconds(after) - t ? after - 1 : after;
  }
  const render::PlotRect& plot = hits_.plots.front();
  if (plot.Width() <= 0) return 0;
  // Readings share the width evenly: 100 readings on 700 pixels take 7 each, so 20 pixels from the
  // left edge is reading 2. The clamp covers positions outside the plot.
  const double perReading = static_cast<double>(plot.Width()) / n;
  return std::clamp(static_cast<int>((x - plot.left) / perReading), 0, n - 1);
}

// Needs at least one reading and a plot with some width, which ZoomBetween checks before calling.
// Unlike ReadingAt, it neither picks the nearest reading nor limits the result.
int CLoggerView::ReadingFrom(int x) const {
  const int n = std::min(state_.ReadingCount, static_cast<int>(MaxReadings));
  if (hits_.byTime) {
    // Rounded up so that a reading before the time under x is not taken in.
    const auto t = hits_.firstSecond + static_cast<std::int64_t>(std::ceil((x - hits_.firstX) * hits_.secondsPerPixel));
    return render::FirstReadingAtOrAfter(state_, t);
  }
  const render::PlotRect& plot = hits_.plots.front();
  const double perReading = static_cast<double>(plot.Width()) / n;
  return static_cast<int>((x - plot.left) / perReading);
}

void CLoggerView::ShowReadout(int x) {
  const int i = ReadingAt(x);
  emit StatusText(TimePane, render::StampDateTime(state_.ReadingTimes[static_cast<std::size_t>(i)]));
  // Blanks the panes first, so channels that are no longer present leave no old value behind.
  for (int pane = FirstChannelPane; pane < FirstChannelPane + 8; ++pane) emit StatusText(pane, QStringLiteral(" "));
  const int channels = static_cast<int>(std::min<std::uint32_t>(state_.ChannelCount, MaxChannels));
  for (int c = 0; c < channels; ++c) {
    const std::size_t slot = static_cast<std::size_t>(c);
    emit StatusText(FirstChannelPane + c, ReadoutValue(state_.ReadingValues[static_cast<std::size_t>(i)][slot],
                                                       state_.Decimals[slot], state_.UnitText[slot]));
  }
}

bool CLoggerView::CanZoom() const {
  return !state_.RealtimeRunning && state_.ReadingCount > 1 && state_.DeviceState != RunStateRealtime;
}

bool CLoggerView::ZoomBetween(int x1, int x2) {
  // A drag may go either way; the readings have to be in rising order.
  if (x1 > x2) std::swap(x1, x2);
  if (state_.ReadingCount <= 0 || hits_.plots.empty() || hits_.plots.front().Width() <= 0) return false;
  const int first = ReadingFrom(x1);
  const int last = ReadingFrom(x2);
  // Both ends on the same reading would leave nothing to zoom into, so the view stays as it is.
  if (first >= last) return false;
  ZoomToReadings(state_, first, last);
  Invalidate();
  emit Zoomed();
  return true;
}

void CLoggerView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // A drag starts only inside a plot and only when zooming is allowed; the release handler relies
  // on dragging_ for both.
  if (event->button() == Qt::LeftButton && hits_.At(at.x(), at.y()) != nullptr && CanZoom()) {
    dragging_ = true;
    dragStart_ = dragCurrent_ = at;
  }
}

void CLoggerView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const render::PlotRect* plot = hits_.At(at.x(), at.y());
  setCursor(plot != nullptr ? Qt::CrossCursor : Qt::ArrowCursor);
  if (dragging_) {
    dragCurrent_ = at;
    update();
    // During a drag the readout stays where it was and only the rectangle follows the mouse.
    return;
  }
  if (plot == nullptr || state_.ReadingCount <= 0) return;
  cursorX_ = at.x();
  cursorPlot_ = *plot;
  ShowReadout(at.x());
  update();
}

void CLoggerView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    // A plain click without movement is not a zoom.
    if (at != dragStart_) ZoomBetween(dragStart_.x(), at.x());
    update();
    return;
  }
  if (event->button() != Qt::RightButton || state_.RealtimeRunning || state_.ReadingCount <= 0) return;
  if (hits_.At(at.x(), at.y()) != nullptr) {
    // Fewer readings in view than in total means the view is zoomed; otherwise there is nothing to
    // go back to.
    if (state_.ReadingCount < state_.TotalReadingCount) emit UnzoomRequested();
  } else if (state_.ChannelCount >= 4) {
    emit ShowChannelsRequested();
  }
  cursorX_ = 0;
  update();
}

}  // namespace tarvin::gui
