#include "render/ChannelCurve.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <span>

#include "core/state/LoggerState.h"
#include "core/view/EnvelopeRange.h"
#include "render/CurveSpans.h"
#include "render/GraphStyle.h"
#include "render/TimeScale.h"

namespace tarvin::render {
namespace {

// The last reading from `first` on whose x falls in the current point's
// half column, given that reading `first` does: the xs ascend, so those
// readings follow one another. The guess from the readings' average spacing
// is mostly right or next to it; from there steps double until they pass
// the last one, then halve.
std::size_t LastInCurrentHalfColumn(const CurveSpans& spans, const ReadingXs& xs, double readingsPerX,
                                    std::size_t first) {
  const auto inside = [&](std::size_t i) { return spans.InCurrentHalfColumn(xs[i]); };
  const double ahead = (spans.CurrentHalfColumnEnd() - xs[first]) * readingsPerX;
  const std::size_t room = xs.Size() - 1 - first;
  const std::size_t guess = first + (ahead > 0.0 && ahead < static_cast<double>(room) ? static_cast<std::size_t>(ahead) : 0);
  std::size_t in = first;  // known inside
  std::size_t out = xs.Size();  // known outside, or the end
  if (inside(guess)) {
    in = guess;
    for (std::size_t step = 1; in + step < xs.Size(); step *= 2) {
      if (!inside(in + step)) {
        out = in + step;
        break;
      }
      in += step;
    }
  } else {
    out = guess;
    for (std::size_t step = 1; out - first > step; step *= 2) {
      if (inside(out - step)) {
        in = out - step;
        break;
      }
      out -= step;
    }
  }
  while (out - in > 1) {
    const std::size_t middle = in + (out - in) / 2;
    (inside(middle) ? in : out) = middle;
  }
  return in;
}

}  // namespace

ReadingXs ReadingXs::Even(std::size_t count, double start, double step) {
  ReadingXs xs;
  xs.count_ = count;
  xs.start_ = start;
  xs.step_ = step;
  xs.ascending_ = step >= 0.0;
  return xs;
}

ReadingXs ReadingXs::Listed(std::vector<double> listed) {
  ReadingXs xs;
  xs.count_ = listed.size();
  xs.ascending_ = std::is_sorted(listed.begin(), listed.end());
  xs.listed_ = std::move(listed);
  return xs;
}

ReadingXs EvenReadingX(const GraphArea& area, int readings, double plotLeft, double width) {
  const double step = readings > 1 ? width / (readings - 1) : 0.0;
  return ReadingXs::Even(static_cast<std::size_t>(std::max(readings, 0)), plotLeft + area.Px(1), step);
}

ReadingXs TimedReadingX(const LoggerState& state, const GraphArea& area, double plotLeft, double width, double span) {
  const int n = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  std::vector<double> xs(static_cast<std::size_t>(n));
  if (n == 0) return {};
  std::vector<std::int64_t> scratch;
  const std::span<const std::int64_t> seconds = state.Seconds.Of(state.ReadingTimes.data(), xs.size(), scratch);
  const std::int64_t t0 = seconds[0];
  const double start = plotLeft + area.Px(1);
  const double perSecond = span > 0.0 ? width / span : 0.0;
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = start + static_cast<double>(seconds[i] - t0) * perSecond;
  return ReadingXs::Listed(std::move(xs));
}

namespace {

// Both kinds of curve; without shared ranges, each run is worked out for
// this channel alone.
std::optional<CurvePoint> DrawCurve(QPainter& painter, const GraphArea& area, const LoggerState& state, int channel,
                                    const ReadingXs& xs, const ValueScale& scale, const CurveStyle& style,
                                    SharedEnvelopeRanges* ranges) {
  const std::size_t count = xs.Size();
  if (count < 2) return std::nullopt;
  const std::size_t c = static_cast<std::size_t>(channel);
  CurveSpans spans(static_cast<int>(std::floor(area.left)), static_cast<int>(std::ceil(area.right)) - 1,
                   static_cast<int>(std::floor(style.top)), static_cast<int>(std::ceil(style.bottom)) - 1,
                   2.0 * area.sy);
  // A local copy no store can alias, so the scale's division leaves the loop.
  const ValueScale local = scale;
  const ReadingRow* const rows = state.ReadingValues.data();
  const ReadingEnvelope* envelope = xs.Ascending() && state.Envelope.Count() == count ? &state.Envelope : nullptr;
  spans.MoveTo(xs[0], local.Y(rows[0][c]));
  const double xSpan = xs[count - 1] - xs[0];
  const double readingsPerX = xSpan > 0.0 ? static_cast<double>(count - 1) / xSpan : 0.0;
  std::size_t i = 0;
  while (i + 1 < count) {
    if (envelope != nullptr && spans.InCurrentHalfColumn(xs[i + 1])) {
      const std::size_t last = LastInCurrentHalfColumn(spans, xs, readingsPerX, i + 1);
      const ChannelRun run =
          ranges != nullptr ? ranges->Range(i + 1, last + 1, c) : ChannelRunOf(*envelope, rows, i + 1, last + 1, c);
      // A value that is not finite breaks the line: those go one by one.
      if (run.extent.Usable()) {
        spans.JoinRunInHalfColumn(xs[last], local.Y(run.last), local.Y(run.extent.low), local.Y(run.extent.high));
        i = last;
        // The reading after the run is in another half column: the line
        // goes on to it, with the value that came with the run.
        if (i + 1 < count) spans.LineTo(xs[++i], local.Y(run.next));
        continue;
      }
    }
    ++i;
    spans.LineTo(xs[i], local.Y(rows[i][c]));
  }
  spans.Fill(painter, style.color);
  const std::size_t last = count - 1;
  return CurvePoint{xs[last], scale.Y(rows[last][c])};
}

}  // namespace

std::optional<CurvePoint> DrawChannelCurve(QPainter& painter, const GraphArea& area, const LoggerState& state,
                                           int channel, const ReadingXs& xs, const ValueScale& scale,
                                           SharedEnvelopeRanges& ranges) {
  return DrawCurve(painter, area, state, channel, xs, scale, CurveStyle{ChannelColor(channel), area.top, area.bottom},
                   &ranges);
}

std::optional<CurvePoint> DrawChannelCurve(QPainter& painter, const GraphArea& area, const LoggerState& state,
                                           int channel, const ReadingXs& xs, const ValueScale& scale,
                                           const CurveStyle& style) {
  return DrawCurve(painter, area, state, channel, xs, scale, style, nullptr);
}

}  // namespace tarvin::render
