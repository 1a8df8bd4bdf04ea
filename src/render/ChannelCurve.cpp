#include "render/ChannelCurve.h"

#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>

#include "core/state/LoggerState.h"
#include "render/CurveSpans.h"
#include "render/GraphStyle.h"
#include "render/TimeScale.h"

namespace tarvin::render {
namespace {

ReadingXs Ascending(std::vector<double> xs) {
  const bool ascending = std::is_sorted(xs.begin(), xs.end());
  return ReadingXs{std::move(xs), ascending};
}

// Joins the readings from `current` + 1 on that share the current point's
// half column, as the largest whole block of the envelope that starts there
// and holds only such readings. Returns the last reading joined; `current`
// when no block fits.
std::size_t JoinBlock(CurveSpans& spans, const ReadingEnvelope& envelope, const LoggerState& state,
                      std::size_t channel, const std::vector<double>& xs, const ValueScale& scale,
                      std::size_t current) {
  const std::size_t first = current + 1;
  for (int level = std::min(std::countr_zero(first), envelope.TopLevel()); level >= ReadingEnvelope::FirstLevel;
       --level) {
    const std::size_t block = first >> level;
    if (block >= envelope.Blocks(level)) continue;
    const std::size_t last = first + (std::size_t{1} << level) - 1;
    const ReadingEnvelope::Extent& extent = envelope.At(level, block, channel);
    if (!extent.Usable() || !spans.InCurrentHalfColumn(xs[last])) continue;
    spans.JoinRunInHalfColumn(xs[last], scale.Y(state.ReadingValues[last][channel]), scale.Y(extent.low),
                              scale.Y(extent.high));
    return last;
  }
  return current;
}

}  // namespace

ReadingXs EvenReadingX(const GraphArea& area, int readings, double plotLeft, double width) {
  std::vector<double> xs(static_cast<std::size_t>(std::max(readings, 0)));
  const double start = plotLeft + area.Px(1);
  const double step = readings > 1 ? width / (readings - 1) : 0.0;
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = start + static_cast<double>(i) * step;
  return Ascending(std::move(xs));
}

ReadingXs TimedReadingX(const LoggerState& state, const GraphArea& area, double plotLeft, double width, double span) {
  const int n = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  std::vector<double> xs(static_cast<std::size_t>(n));
  if (n == 0) return {};
  StampSecondsSeries seconds;
  const std::int64_t t0 = seconds(state.ReadingTimes[0]);
  const double start = plotLeft + area.Px(1);
  const double perSecond = span > 0.0 ? width / span : 0.0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = start + static_cast<double>(seconds(state.ReadingTimes[i]) - t0) * perSecond;
  }
  return Ascending(std::move(xs));
}

std::optional<CurvePoint> DrawChannelCurve(QPainter& painter, const GraphArea& area, const LoggerState& state,
                                           int channel, const ReadingXs& readingXs, const ValueScale& scale) {
  const std::vector<double>& xs = readingXs.x;
  if (xs.size() < 2) return std::nullopt;
  const std::size_t c = static_cast<std::size_t>(channel);
  CurveSpans spans(static_cast<int>(std::floor(area.left)), static_cast<int>(std::ceil(area.right)) - 1,
                   static_cast<int>(std::floor(area.top)), static_cast<int>(std::ceil(area.bottom)) - 1,
                   2.0 * area.sy);
  // A local copy no store can alias, so the scale's division leaves the loop.
  const ValueScale local = scale;
  const ReadingEnvelope* envelope =
      readingXs.ascending && state.Envelope.Count() == xs.size() ? &state.Envelope : nullptr;
  spans.MoveTo(xs[0], local.Y(state.ReadingValues[0][c]));
  std::size_t i = 0;
  while (i + 1 < xs.size()) {
    if (envelope != nullptr && spans.InCurrentHalfColumn(xs[i + 1])) {
      const std::size_t joined = JoinBlock(spans, *envelope, state, c, xs, local, i);
      if (joined != i) {
        i = joined;
        continue;
      }
    }
    ++i;
    spans.LineTo(xs[i], local.Y(state.ReadingValues[i][c]));
  }
  spans.Fill(painter, ChannelColor(channel));
  const std::size_t last = xs.size() - 1;
  return CurvePoint{xs[last], scale.Y(state.ReadingValues[last][c])};
}

}  // namespace tarvin::render
