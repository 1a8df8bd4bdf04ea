/*
 * Marks where readings leave their channel's limits: tinted columns first, dashed limit lines on
 * top. Runs of outside readings become spans of x, the spans become a bit mask of channels per
 * pixel column, and neighbouring columns with equal masks are blended in one go. The runs are
 * searched for once and kept on the pass. Spans and masks are rebuilt at each call.
 */
#include "render/LimitMarks.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/view/OutsideRuns.h"
#include "core/state/LoggerState.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"
#include "render/RasterFill.h"

namespace tarvin::render {
namespace {

constexpr int ShadeAlpha = 48;
constexpr double DashPixels = 6.0;
constexpr double DashGapPixels = 4.0;

// Blends straight into the painter's image where there is one to write to, with the edges widened
// to whole pixels; otherwise the painter fills the exact rectangle.
void Shade(QPainter& painter, double left, double right, double top, double bottom, const QColor& color) {
  QImage* image = WritableImage(painter);
  if (image == nullptr) {
    painter.fillRect(QRectF(left, top, right - left, bottom - top), color);
    return;
  }
  BlendPixels(*image, static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
              static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom)), color);
}

// Spans of x, left to right.
using XSpans = std::vector<std::pair<double, double>>;
// Each channel's spans to shade, by channel.
using ChannelSpans = std::vector<std::pair<int, XSpans>>;

// The spans of x shaded for `runs`, in order; runs closer than a pixel join.
XSpans ShadedSpans(const GraphArea& area, const std::vector<OutsideRun>& runs, const ReadingXs& xs) {
  XSpans spans;
  const double minimumWidth = area.Px(1);
  for (const OutsideRun& run : runs) {
    const auto start = static_cast<std::size_t>(run.startIndex);
    const auto end = static_cast<std::size_t>(run.endIndex);
    // The run's end is read as an index too, so it must have an x. Runs are taken to come in index
    // order: the first one past the end stops the loop.
    if (end >= xs.Size()) break;
    const double runLeft = std::min(xs[start], xs[end]);
    // A run narrower than a pixel is widened to one, so a single reading out still shows.
    const double runRight = std::max(std::max(xs[start], xs[end]), runLeft + minimumWidth);
    // Only the last span is compared, which relies on runs going left to right. With a pixel of 1,
    // a run at 10 to 10.2 becomes 10 to 11; a next run starting at 11.8 joins it, one starting at
    // 12.5 opens a new span.
    if (!spans.empty() && runLeft <= spans.back().second + minimumWidth) {
      spans.back().second = std::max(spans.back().second, runRight);
      continue;
    }
    spans.emplace_back(runLeft, runRight);
  }
  return spans;
}

// The tint of the channels whose bits `channels` holds, laid one over
// another in channel order, as one colour.
QColor ComposedTint(unsigned channels) {
  double red = 0.0;  // premultiplied
  double green = 0.0;
  double blue = 0.0;
  double alpha = 0.0;
  const double a = ShadeAlpha / 255.0;
  for (int c = 0; c < static_cast<int>(MaxChannels); ++c) {
    if ((channels & (1u << c)) == 0) continue;
    const QColor tint = ChannelColor(c);
    red = tint.redF() * a + (1.0 - a) * red;
    green = tint.greenF() * a + (1.0 - a) * green;
    blue = tint.blueF() * a + (1.0 - a) * blue;
    // Each further tint covers part of what is below: one channel gives 48/255, about 0.19, two
    // give 0.19 + 0.81 * 0.19, about 0.34.
    alpha = a + (1.0 - a) * alpha;
  }
  // QColor wants plain components, so the premultiplied sums are divided by alpha. That needs at
  // least one channel bit set; the caller skips empty masks.
  return QColor::fromRgbF(static_cast<float>(red / alpha), static_cast<float>(green / alpha),
                          static_cast<float>(blue / alpha), static_cast<float>(alpha));
}

// Shades the pixel columns of the area each channel's spans cover, over
// rows top..bottom, each column once with the tints of the channels covering
// it composed.
void ShadeColumns(QPainter& painter, const GraphArea& area, const ChannelSpans& spans, double top, double bottom) {
  const int first = static_cast<int>(std::floor(area.left));
  const int end = static_cast<int>(std::ceil(area.right));
  if (first >= end) return;
  std::vector<unsigned> covering(static_cast<std::size_t>(end - first), 0u);
  for (const auto& [channel, channelSpans] : spans) {
    for (const auto& [left, right] : channelSpans) {
      if (!std::isfinite(left) || !std::isfinite(right)) continue;
      // Clamping to the area keeps the indices inside `covering`. With `first` 0, a span from 10.2
      // to 12.5 covers columns 10, 11 and 12.
      const int from = static_cast<int>(std::floor(std::clamp(left, area.left, area.right))) - first;
      const int to = static_cast<int>(std::ceil(std::clamp(right, area.left, area.right))) - first;
      for (int x = from; x < to; ++x) covering[static_cast<std::size_t>(x)] |= 1u << channel;
    }
  }
  std::size_t x = 0;
  while (x < covering.size()) {
    std::size_t next = x + 1;
    while (next < covering.size() && covering[next] == covering[x]) ++next;
    if (covering[x] != 0) {
      Shade(painter, first + static_cast<double>(x), first + static_cast<double>(next), top, bottom,
            ComposedTint(covering[x]));
    }
    x = next;
  }
}

}  // namespace

// Leaves the painter's state as it was. A limit whose y is not finite or lies outside the scale's
// rows is skipped, and the last dash is cut at `right`.
void DrawLimitLines(QPainter& painter, const GraphArea& area, int channel, const ChannelLimits& limits,
                    const ValueScale& scale, double left, double right) {
  painter.save();
  painter.setPen(ScaledPen(ChannelColor(channel), area, 1));
  const double dash = area.Px(DashPixels);
  const double period = dash + area.Px(DashGapPixels);
  const double top = scale.plotBottom - scale.height;
  for (const double limit : {limits.low, limits.high}) {
    const double y = std::floor(scale.Y(static_cast<float>(limit)));
    if (!std::isfinite(y) || y < top || y > scale.plotBottom) continue;
    for (double x = left; x < right; x += period) DrawLine(painter, QPointF(x, y), QPointF(std::min(x + dash, right), y));
  }
  painter.restore();
}

void DrawLimitMarks(GraphPass& pass, const std::vector<ChannelOnPlot>& channels, const ReadingXs& xs, double left,
                    double right) {
  ChannelSpans spans;
  std::vector<const ChannelOnPlot*> marked;
  for (const ChannelOnPlot& on : channels) {
    if (on.channel < 0 || on.channel >= static_cast<int>(MaxChannels)) continue;
    const auto c = static_cast<std::size_t>(on.channel);
    if (!pass.options.limits[c] || pass.state.ChannelShown[c] == 0) continue;
    // Searched only when a channel needs it, then kept on the pass for the other channels and
    // later calls. The search covers all limits in the options, so the result does not depend on
    // the channel that triggered it.
    if (!pass.outsideRuns) pass.outsideRuns = FindOutsideRunsOfChannels(pass.state, pass.options.limits);
    // Without readings there is nothing to shade, but the limit lines are still drawn.
    if (xs.Size() != 0) spans.emplace_back(on.channel, ShadedSpans(pass.area, (*pass.outsideRuns)[c], xs));
    marked.push_back(&on);
  }
  if (marked.empty()) return;
  // All shades share the rows of the first marked channel's scale, since a column is blended once
  // for all its channels. The lines below use each channel's own scale.
  const ValueScale& scale = marked.front()->scale;
  ShadeColumns(pass.painter, pass.area, spans, scale.plotBottom - scale.height, scale.plotBottom);
  for (const ChannelOnPlot* on : marked) {
    DrawLimitLines(pass.painter, pass.area, on->channel, *pass.options.limits[static_cast<std::size_t>(on->channel)],
                   on->scale, left, right);
  }
}

}  // namespace tarvin::render
