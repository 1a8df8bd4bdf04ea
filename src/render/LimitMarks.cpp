#include "render/LimitMarks.h"

#include <QPainter>
#include <cmath>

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

void Shade(QPainter& painter, double left, double right, double top, double bottom, const QColor& color) {
  QImage* image = WritableImage(painter);
  if (image == nullptr) {
    painter.fillRect(QRectF(left, top, right - left, bottom - top), color);
    return;
  }
  BlendPixels(*image, static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
              static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom)), color);
}

}  // namespace

void ShadeExcursions(QPainter& painter, const GraphArea& area, const std::vector<OutsideRun>& runs, int channel,
                     const ReadingXs& xs, const ValueScale& scale) {
  if (channel < 0 || xs.Size() == 0) return;
  QColor tint = ChannelColor(channel);
  tint.setAlpha(ShadeAlpha);
  const double top = scale.plotBottom - scale.height;
  const double minimumWidth = area.Px(1);
  bool open = false;
  double left = 0.0;
  double right = 0.0;
  for (const OutsideRun& run : runs) {
    const auto start = static_cast<std::size_t>(run.startIndex);
    const auto end = static_cast<std::size_t>(run.endIndex);
    if (end >= xs.Size()) break;
    const double runLeft = std::min(xs[start], xs[end]);
    const double runRight = std::max(std::max(xs[start], xs[end]), runLeft + minimumWidth);
    if (open && runLeft <= right + minimumWidth) {
      right = std::max(right, runRight);
      continue;
    }
    if (open) Shade(painter, left, right, top, scale.plotBottom, tint);
    open = true;
    left = runLeft;
    right = runRight;
  }
  if (open) Shade(painter, left, right, top, scale.plotBottom, tint);
}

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

void DrawChannelLimitMarks(GraphPass& pass, int channel, const ReadingXs& xs, const ValueScale& scale, double left,
                           double right) {
  if (channel < 0 || channel >= static_cast<int>(MaxChannels)) return;
  const auto c = static_cast<std::size_t>(channel);
  const std::optional<ChannelLimits>& limits = pass.options.limits[c];
  if (!limits || pass.state.ChannelShown[c] == 0) return;
  if (!pass.outsideRuns) pass.outsideRuns = FindOutsideRunsOfChannels(pass.state, pass.options.limits);
  ShadeExcursions(pass.painter, pass.area, (*pass.outsideRuns)[c], channel, xs, scale);
  DrawLimitLines(pass.painter, pass.area, channel, *limits, scale, left, right);
}

}  // namespace tarvin::render
