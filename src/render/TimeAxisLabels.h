#pragma once
#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/state/Limits.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// Where a moment falls along the time axis of a plot.
class TimeToX {
 public:
  // Readings spread evenly by index: reading i at start + i x step, moments
  // between two readings in proportion.
  static TimeToX ByIndex(const LoggerState& state, double start, double step);
  // A true time scale: `first` at start, `span` seconds over `width`.
  static TimeToX ByTime(std::int64_t first, double span, double start, double width);

  double X(std::int64_t seconds) const;
  // The moments the axis spans.
  std::int64_t First() const { return first_; }
  std::int64_t Last() const { return last_; }

 private:
  const TimeStamp* stamps_ = nullptr;  // ByIndex only
  int readings_ = 0;
  std::int64_t first_ = 0;
  std::int64_t last_ = 0;
  double start_ = 0.0;
  double perUnit_ = 0.0;  // pixels per reading (ByIndex) or per second (ByTime)
};

// One label under the time axis; no date when `date` is empty.
struct TimeLabel {
  double x = 0.0;
  QString time;
  QString date;
};

// Labels at round clock times, as many as fit along `width` pixels in `font`,
// with the date under the first label and under every label of a new day.
std::vector<TimeLabel> RoundClockLabels(const TimeToX& scale, double width, const QFont& font);

// The seven labels at equal divisions, one column apart from `left`; every
// second, third or sixth one only when they are too wide for a column.
std::vector<TimeLabel> EqualDivisionLabels(const std::vector<TimeLabel>& seven, double left, double column,
                                           const QFont& font);

}  // namespace tarvin::render
