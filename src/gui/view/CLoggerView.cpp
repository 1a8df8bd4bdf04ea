#include "gui/view/CLoggerView.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdio>

#include "core/state/LoggerState.h"
#include "core/text/Cp936.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "core/view/ZoomToReadings.h"
#include "render/GraphRenderer.h"
#include "render/GraphStyle.h"
#include "render/GraphTexts.h"

namespace tarvin::gui {
namespace {

constexpr int TimePane = 2;
constexpr int FirstChannelPane = 3;

QString ReadoutValue(float value, std::int32_t decimals, const std::string& unit) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, decimals == 2 ? "%3.2f " : "%3.1f ", static_cast<double>(value));
  return QString::fromLatin1(buffer) + QString::fromStdString(Cp936ToUtf8(unit));
}

}  // namespace

CLoggerView::CLoggerView(LoggerState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(1, 1);
}

void CLoggerView::Invalidate() {
  dirty_ = true;
  cursorX_ = 0;
  update();
}

void CLoggerView::RenderIfNeeded() {
  if (!dirty_ && graph_.size() == size()) return;
  if (state_.ReadingCount > 0 && state_.RecomputePending) {
    emit DocumentOpened();
    RecomputeGraphStatistics(state_);
    state_.RecomputePending = false;
  }
  if (graph_.size() != size()) graph_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  QPainter painter(&graph_);
  const render::GraphArea area{0.0, 0.0, static_cast<double>(width()), static_cast<double>(height())};
  if (!render::CoversArea(state_, area)) graph_.fill(render::WindowBackground);
  plotRect_ = render::DrawGraph(painter, state_, area);
  dirty_ = false;
}

void CLoggerView::paintEvent(QPaintEvent*) {
  RenderIfNeeded();
  QPainter painter(this);
  painter.drawImage(0, 0, graph_);
  if (cursorX_ != 0) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(cursorX_, plotRect_.top, cursorX_, plotRect_.bottom);
  }
  if (dragging_) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(dragStart_, dragCurrent_).normalized());
  }
}

void CLoggerView::resizeEvent(QResizeEvent* event) {
  dirty_ = true;
  cursorX_ = 0;
  QWidget::resizeEvent(event);
}

int CLoggerView::ReadingAt(int x) const {
  const int n = state_.ReadingCount;
  if (n <= 0 || plotRect_.Width() <= 0) return 0;
  const double perReading = static_cast<double>(plotRect_.Width()) / n;
  const int index = static_cast<int>((x - plotRect_.left) / perReading);
  return std::clamp(index, 0, n - 1);
}

void CLoggerView::ShowReadout(int x) {
  const int i = ReadingAt(x);
  emit StatusText(TimePane, render::StampDateTime(state_.ReadingTimes[static_cast<std::size_t>(i)]));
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
  if (x1 > x2) std::swap(x1, x2);
  const int n = state_.ReadingCount;
  if (n <= 0 || plotRect_.Width() <= 0) return false;
  const double perReading = static_cast<double>(plotRect_.Width()) / n;
  const int first = static_cast<int>((x1 - plotRect_.left) / perReading);
  const int last = static_cast<int>((x2 - plotRect_.left) / perReading);
  if (first >= last) return false;
  ZoomToReadings(state_, first, last);
  Invalidate();
  emit Zoomed();
  return true;
}

void CLoggerView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && plotRect_.Contains(at.x(), at.y()) && CanZoom()) {
    dragging_ = true;
    dragStart_ = dragCurrent_ = at;
  }
}

void CLoggerView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const bool inside = plotRect_.Contains(at.x(), at.y());
  setCursor(inside ? Qt::CrossCursor : Qt::ArrowCursor);
  if (dragging_) {
    dragCurrent_ = at;
    update();
    return;
  }
  if (!inside || state_.ReadingCount <= 0) return;
  cursorX_ = at.x();
  ShowReadout(at.x());
  update();
}

void CLoggerView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    if (at != dragStart_) ZoomBetween(dragStart_.x(), at.x());
    update();
    return;
  }
  if (event->button() != Qt::RightButton || state_.RealtimeRunning || state_.ReadingCount <= 0) return;
  if (plotRect_.Contains(at.x(), at.y())) {
    if (state_.ReadingCount < state_.TotalReadingCount) emit UnzoomRequested();
  } else if (state_.ChannelCount >= 4) {
    emit ShowChannelsRequested();
  }
  cursorX_ = 0;
  update();
}

}  // namespace tarvin::gui
