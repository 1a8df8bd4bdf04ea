/*
 * Lays the curves of other record files over the plot by matching clock times. OverlayXs first
 * turns each overlay's readings into x positions by interpolating between the readings in view,
 * and DrawOverlayCurves then draws one channel at a time with those positions. The two lists are
 * matched by index, so they must come from the same options.
 */
#include "render/OverlayCurves.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "core/state/LoggerState.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"
#include "render/TimeScale.h"

namespace tarvin::render {
namespace {

constexpr int OverlayAlpha = 0x60;

// The count is held within 0 and MaxReadings. Callers keep `scratch` alive as long as the span,
// and use a separate one for each logger.
std::span<const std::int64_t> SecondsOf(const LoggerState& state, std::vector<std::int64_t>& scratch) {
  const auto n = static_cast<std::size_t>(std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings)));
  return state.Seconds.Of(state.ReadingTimes.data(), n, scratch);
}

}  // namespace

QColor OverlayColor(int channel) {
  QColor color = ChannelColor(channel);
  color.setAlpha(OverlayAlpha);
  return color;
}

bool OverlayMeetsView(const LoggerState& inView, const LoggerState& overlay) {
  std::vector<std::int64_t> scratch;
  std::vector<std::int64_t> overlayScratch;
  const std::span<const std::int64_t> times = SecondsOf(inView, scratch);
  // Readings out of time order place no overlay (see OverlayReadingX).
  if (times.empty() || !std::is_sorted(times.begin(), times.end())) return false;
  const std::span<const std::int64_t> overlayTimes = SecondsOf(overlay, overlayScratch);
  return std::any_of(overlayTimes.begin(), overlayTimes.end(),
                     [&](std::int64_t t) { return t >= times.front() && t <= times.back(); });
}

ReadingXs OverlayReadingX(const LoggerState& inView, const ReadingXs& xs, const LoggerState& overlay) {
  std::vector<std::int64_t> scratch;
  std::vector<std::int64_t> overlayScratch;
  const std::span<const std::int64_t> times = SecondsOf(inView, scratch);
  const std::span<const std::int64_t> overlayTimes = SecondsOf(overlay, overlayScratch);
  // Every reading starts without a place, so the early return and the skipped readings below leave
  // NaN while index j still matches the overlay's own readings.
  std::vector<double> placed(overlayTimes.size(), std::numeric_limits<double>::quiet_NaN());
  // `xs` is indexed by positions found in `times`, so the sizes must agree, and the binary search
  // needs sorted times.
  if (times.empty() || times.size() != xs.Size() || !std::is_sorted(times.begin(), times.end())) {
    return ReadingXs::Listed(std::move(placed));
  }
  for (std::size_t j = 0; j < overlayTimes.size(); ++j) {
    const std::int64_t t = overlayTimes[j];
    if (t < times.front() || t > times.back()) continue;
    // times[k - 1] <= t < times[k], or t is the last time.
    const auto k = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    // Only a reading at the very last time gets here; there is no later neighbour to interpolate
    // towards.
    if (k >= times.size()) {
      placed[j] = xs[times.size() - 1];
      continue;
    }
    // k is at least 1, because t is not before the first time. Among equal times this is the last
    // of them.
    const std::size_t before = k - 1;
    const double share =
        static_cast<double>(t - times[before]) / static_cast<double>(std::max<std::int64_t>(1, times[k] - times[before]));
    // With times 100 and 160 at x 20 and 50, a reading at 120 has share 20/60 and lands at x 30.
    placed[j] = xs[before] + share * (xs[k] - xs[before]);
  }
  return ReadingXs::Listed(std::move(placed));
}

std::vector<ReadingXs> OverlayXs(const GraphPass& pass, const ReadingXs& xs) {
  std::vector<ReadingXs> placed;
  for (const GraphOverlay& overlay : pass.options.overlays) {
    // An overlay without readings still gets an empty entry, which keeps the indexes in step with
    // the options.
    placed.push_back(overlay.readings ? OverlayReadingX(pass.state, xs, *overlay.readings) : ReadingXs{});
  }
  return placed;
}

void DrawOverlayCurves(GraphPass& pass, const std::vector<ReadingXs>& overlayXs, int channel, const ValueScale& scale) {
  const auto c = static_cast<std::size_t>(channel);
  // Whether a channel is shown is decided by the readings in view, not by the overlay's own
  // setting.
  if (c >= MaxChannels || pass.state.ChannelShown[c] == 0) return;
  const CurveStyle style{OverlayColor(channel), scale.plotBottom - scale.height, scale.plotBottom};
  for (std::size_t k = 0; k < overlayXs.size() && k < pass.options.overlays.size(); ++k) {
    const LoggerState* overlay = pass.options.overlays[k].readings.get();
    if (overlay == nullptr || c >= std::min<std::size_t>(overlay->ChannelCount, MaxChannels)) continue;
    DrawChannelCurve(pass.painter, pass.area, *overlay, channel, overlayXs[k], scale, style);
  }
}

}  // namespace tarvin::render
