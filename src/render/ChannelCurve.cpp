#include "render/ChannelCurve.h"

#include <QPainter>
#include <cmath>

#include "core/state/LoggerState.h"
#include "render/CurveSpans.h"
#include "render/GraphStyle.h"
#include "render/TimeScale.h"

namespace tarvin::render {

std::vector<double> EvenReadingX(const GraphArea& area, int readings, double plotLeft, double width) {
  std::vector<double> xs(static_cast<std::size_t>(std::max(readings, 0)));
  const double start = plotLeft + area.Px(1);
  const double step = readings > 1 ? width / (readings - 1) : 0.0;
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = start + static_cast<double>(i) * step;
  return xs;
}

std::vector<double> TimedReadingX(const LoggerState& state, const GraphArea& area, double plotLeft, double width,
                                  double span) {
  const int n = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  std::vector<double> xs(static_cast<std::size_t>(n));
  if (n == 0) return xs;
  StampSecondsSeries seconds;
  const std::int64_t t0 = seconds(state.ReadingTimes[0]);
  const double start = plotLeft + area.Px(1);
  const double perSecond = span > 0.0 ? width / span : 0.0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = start + static_cast<double>(seconds(state.ReadingTimes[i]) - t0) * perSecond;
  }
  return xs;
}

std::optional<CurvePoint> DrawChannelCurve(QPainter& painter, const GraphArea& area, const LoggerState& state,
                                           int channel, const std::vector<double>& xs, const ValueScale& scale) {
  if (xs.size() < 2) return std::nullopt;
  const std::size_t c = static_cast<std::size_t>(channel);
  CurveSpans spans(static_cast<int>(std::floor(area.left)), static_cast<int>(std::ceil(area.right)) - 1,
                   static_cast<int>(std::floor(area.top)), static_cast<int>(std::ceil(area.bottom)) - 1,
                   2.0 * area.sy);
  // A local copy no store can alias, so the scale's division leaves the loop.
  const ValueScale local = scale;
  spans.MoveTo(xs[0], local.Y(state.ReadingValues[0][c]));
  for (std::size_t i = 1; i < xs.size(); ++i) spans.LineTo(xs[i], local.Y(state.ReadingValues[i][c]));
  spans.Fill(painter, ChannelColor(channel));
  const std::size_t last = xs.size() - 1;
  return CurvePoint{xs[last], scale.Y(state.ReadingValues[last][c])};
}

}  // namespace tarvin::render
