/*
 * Turns moments into positions along a time axis and chooses which moments carry a label. A
 * TimeToX comes from ByIndex or ByTime, and X tells the two apart by whether stamps_ is set.
 * RoundClockLabels takes its range from the scale, asks for a clock step at least one label wide,
 * and places each tick through X. EqualDivisionLabels instead thins labels that are already made
 * and spaces them by column.
 */
#include "render/TimeAxisLabels.h"

#include <QFontMetricsF>
#include <algorithm>

#include "core/state/LoggerState.h"
#include "core/view/RoundClockTicks.h"
#include "render/TimeScale.h"

namespace tarvin::render {
namespace {

// Space kept between two labels, in widths of "0".
constexpr double LabelGapDigits = 2.0;

// Takes the wider of a time and a date, since the two may share one label, so the spacing does not
// depend on which moments are shown.
double LabelWidth(const QFont& font) {
  const QFontMetricsF metrics(font);
  return std::max(metrics.horizontalAdvance(QStringLiteral("00:00:00")),
                  metrics.horizontalAdvance(QStringLiteral("0000-00-00"))) +
         LabelGapDigits * metrics.horizontalAdvance(QLatin1Char('0'));
}

}  // namespace

// The scale keeps a pointer into the state's stamps, so the state must outlive it. With no
// readings, First and Last both stay 0.
TimeToX TimeToX::ByIndex(const LoggerState& state, double start, double step) {
  TimeToX scale;
  scale.stamps_ = state.ReadingTimes.data();
  scale.readings_ = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  scale.start_ = start;
  scale.perUnit_ = step;
  if (scale.readings_ > 0) {
    scale.first_ = StampSeconds(scale.stamps_[0]);
    scale.last_ = StampSeconds(scale.stamps_[scale.readings_ - 1]);
  }
  return scale;
}

TimeToX TimeToX::ByTime(std::int64_t first, double span, double start, double width) {
  TimeToX scale;
  scale.first_ = first;
  scale.last_ = first + static_cast<std::int64_t>(span);
  scale.start_ = start;
  // An empty span gives a factor of 0, which puts every moment at start instead of dividing by
  // zero.
  scale.perUnit_ = span > 0.0 ? width / span : 0.0;
  return scale;
}

double TimeToX::X(std::int64_t seconds) const {
  if (stamps_ == nullptr) return start_ + static_cast<double>(seconds - first_) * perUnit_;
  if (readings_ == 0) return start_;
  // The last reading stamped at or before `seconds`, by bisection.
  int low = 0;
  int high = readings_;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (StampSeconds(stamps_[middle]) <= seconds) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const int before = low - 1;
  if (before < 0) return start_;
  // From the last reading on, moments stay at its position; this also keeps the read of before + 1
  // below inside the readings.
  if (before >= readings_ - 1) return start_ + (readings_ - 1) * perUnit_;
  const std::int64_t from = StampSeconds(stamps_[before]);
  const std::int64_t to = StampSeconds(stamps_[before + 1]);
  // Readings at 100 s and 160 s with indexes 0 and 1 put 130 s at index 0.5, half a step past
  // start.
  const double part = to > from ? static_cast<double>(seconds - from) / static_cast<double>(to - from) : 0.0;
  return start_ + (before + part) * perUnit_;
}

std::vector<TimeLabel> RoundClockLabels(const TimeToX& scale, double width, const QFont& font) {
  std::vector<TimeLabel> labels;
  const double span = static_cast<double>(scale.Last() - scale.First());
  if (width <= 0.0) return labels;
  if (span <= 0.0) {
    labels.push_back({scale.X(scale.First()), SecondsTime(scale.First()), SecondsDate(scale.First())});
    return labels;
  }
  // The argument is the time one label covers: 70 pixels of label on a 700-pixel axis of 3600 s
  // ask for 360 s.
  const std::int64_t step = RoundClockStep(LabelWidth(font) * span / width);
  QString previousDate;
  for (std::int64_t t : RoundClockTicks(scale.First(), scale.Last(), step)) {
    QString date = SecondsDate(t);
    const bool newDay = date != previousDate;
    previousDate = date;
    labels.push_back({scale.X(t), SecondsTime(t), newDay ? date : QString()});
  }
  return labels;
}

std::vector<TimeLabel> EqualDivisionLabels(const std::vector<TimeLabel>& seven, double left, double column,
                                           const QFont& font) {
  const double needed = LabelWidth(font);
  // The candidates and the fallback of 6 all divide six, so the first and last of seven labels
  // stay. For 100 pixels needed and columns of 40, every third is taken, as 120 is the first to
  // fit.
  int every = 6;
  for (int candidate : {1, 2, 3}) {
    if (candidate * column >= needed) {
      every = candidate;
      break;
    }
  }
  std::vector<TimeLabel> labels;
  for (std::size_t k = 0; k < seven.size(); k += static_cast<std::size_t>(every)) {
    TimeLabel label = seven[k];
    label.x = left + static_cast<double>(k) * column;
    labels.push_back(label);
  }
  return labels;
}

}  // namespace tarvin::render
