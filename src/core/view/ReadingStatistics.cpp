#include "core/view/ReadingStatistics.h"

#include <algorithm>
#include <cmath>

#include "core/base/LocalTime.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/OutsideRuns.h"

namespace tarvin {
namespace {

constexpr double GasConstant = 8.314462618;  // J/(mol K)
constexpr double ZeroCelsius = 273.15;

int Digits(const TimeStamp& stamp, std::size_t first, std::size_t count) {
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    const unsigned digit = static_cast<unsigned char>(stamp[i]) - unsigned{'0'};
    value = value * 10 + static_cast<int>(digit < 10 ? digit : 0);
  }
  return value;
}

// Seconds of stamps taken in order, on a scale where every day is 86,400 s
// long (the logger's clock does not jump for daylight saving either). Each
// date is converted once.
class StampSeconds {
 public:
  std::int64_t operator()(const TimeStamp& stamp) {
    if (!known_ || !std::equal(date_.begin(), date_.end(), stamp.begin())) {
      std::copy_n(stamp.begin(), date_.size(), date_.begin());
      const LocalTime midnight{Digits(stamp, 0, 4), std::max(1, Digits(stamp, 4, 2)), std::max(1, Digits(stamp, 6, 2))};
      dayStart_ = static_cast<std::int64_t>(EpochSeconds(midnight, ClockZone::None));
      known_ = true;
    }
    return dayStart_ + Digits(stamp, 8, 2) * 3600 + Digits(stamp, 10, 2) * 60 + Digits(stamp, 12, 2);
  }

 private:
  std::array<char, 8> date_{};
  std::int64_t dayStart_ = 0;
  bool known_ = false;
};

bool IsFahrenheit(std::uint8_t kind) { return kind == KindFahrenheit; }
bool IsTemperature(std::uint8_t kind) { return kind == KindTemperature || kind == KindFahrenheit; }

double ToKelvin(double value, bool fahrenheit) {
  return (fahrenheit ? (value - 32.0) * 5.0 / 9.0 : value) + ZeroCelsius;
}
double FromKelvin(double kelvin, bool fahrenheit) {
  const double celsius = kelvin - ZeroCelsius;
  return fahrenheit ? celsius * 9.0 / 5.0 + 32.0 : celsius;
}

// The running mean and variance (sums of the readings' distances from the
// first one, which keeps them exact enough without a division per reading),
// and the Arrhenius sum for the mean kinetic temperature, over the finite
// readings of one channel.
class RunningSummary {
 public:
  RunningSummary(std::uint8_t kind, double energy)
      : temperature_(IsTemperature(kind)), fahrenheit_(IsFahrenheit(kind)), energy_(energy) {}

  void Add(double value) {
    if (!std::isfinite(value)) return;
    if (count_ == 0) shift_ = minimum_ = maximum_ = value;
    minimum_ = std::min(minimum_, value);
    maximum_ = std::max(maximum_, value);
    ++count_;
    const double distance = value - shift_;
    sum_ += distance;
    squares_ += distance * distance;
    if (!temperature_) return;
    const double kelvin = ToKelvin(value, fahrenheit_);
    if (kelvin > 0) {
      // Readings repeat the one before more often than not: reuse its exponential.
      if (value != lastValue_) {
        lastValue_ = value;
        lastTerm_ = std::exp(-energy_ / kelvin);
      }
      arrhenius_ += lastTerm_;
    } else {
      kineticValid_ = false;  // below absolute zero: a broken reading, no meaningful figure
    }
  }

  void Finish(ChannelSummary& summary) const {
    if (count_ == 0) return;
    summary.minimum = minimum_;
    summary.maximum = maximum_;
    const auto n = static_cast<double>(count_);
    summary.mean = shift_ + sum_ / n;
    summary.standardDeviation = std::sqrt(std::max(0.0, (squares_ - sum_ * sum_ / n) / n));
    if (temperature_ && kineticValid_ && arrhenius_ > 0) {
      summary.meanKineticTemperature =
          FromKelvin(energy_ / -std::log(arrhenius_ / static_cast<double>(count_)), fahrenheit_);
    }
  }

 private:
  bool temperature_;
  bool fahrenheit_;
  double energy_;
  std::int64_t count_ = 0;
  double minimum_ = 0;
  double maximum_ = 0;
  double shift_ = 0;
  double sum_ = 0;
  double squares_ = 0;
  double arrhenius_ = 0;
  bool kineticValid_ = true;
  double lastValue_ = NAN;
  double lastTerm_ = 0;
};

void KeepExcursions(const std::vector<OutsideRun>& runs, const std::vector<std::int64_t>& seconds,
                    std::int64_t minimumSeconds, ChannelSummary& summary) {
  for (const OutsideRun& run : runs) {
    const std::int64_t duration = std::max<std::int64_t>(
        0, seconds[static_cast<std::size_t>(run.endIndex)] - seconds[static_cast<std::size_t>(run.startIndex)]);
    if (duration < minimumSeconds) continue;
    (run.aboveHigh ? summary.aboveHighSeconds : summary.belowLowSeconds) += duration;
    summary.excursions.push_back(Excursion{run.aboveHigh, run.startIndex, run.endIndex, duration, run.peak});
  }
}

std::int64_t MedianInterval(const std::vector<std::int64_t>& seconds) {
  if (seconds.size() < 2) return 0;
  const std::size_t middle = (seconds.size() - 1) / 2;
  // Nearly every step is the logging interval. The first step is the median
  // (the step at `middle` once sorted) when fewer steps than `middle` lie
  // below it and enough equal it to reach `middle`: then nothing is sorted.
  const std::int64_t guess = seconds[1] - seconds[0];
  std::size_t below = 0;
  std::size_t equal = 0;
  for (std::size_t i = 1; i < seconds.size(); ++i) {
    const std::int64_t step = seconds[i] - seconds[i - 1];
    below += step < guess ? 1 : 0;
    equal += step == guess ? 1 : 0;
  }
  if (below <= middle && middle < below + equal) return guess;
  std::vector<std::int64_t> steps(seconds.size() - 1);
  for (std::size_t i = 1; i < seconds.size(); ++i) steps[i - 1] = seconds[i] - seconds[i - 1];
  const auto at = steps.begin() + static_cast<std::ptrdiff_t>(middle);
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

std::vector<LoggingGap> FindGaps(const std::vector<std::int64_t>& seconds, std::int64_t usual) {
  std::vector<LoggingGap> gaps;
  if (usual <= 0) return gaps;  // no regular interval to measure a gap against
  for (std::size_t i = 1; i < seconds.size(); ++i) {
    const std::int64_t step = seconds[i] - seconds[i - 1];
    if (2 * step > 3 * usual) {
      gaps.push_back({static_cast<std::int32_t>(i - 1), static_cast<std::int32_t>(i), step - usual});
    }
  }
  return gaps;
}

// Every channel in one pass over the readings, row by row: the channels'
// running sums do not wait on each other, and each row is read once.
void SummariseValues(const LoggerState& state, std::size_t readings, double energy,
                     std::vector<ChannelSummary>& summaries) {
  const std::size_t channels = summaries.size();
  std::vector<RunningSummary> running;
  running.reserve(channels);
  for (std::size_t c = 0; c < channels; ++c) running.emplace_back(state.ChannelKinds[c], energy);
  for (std::size_t i = 0; i < readings; ++i) {
    const auto& row = state.ReadingValues[i];
    for (std::size_t c = 0; c < channels; ++c) running[c].Add(row[c]);
  }
  for (std::size_t c = 0; c < channels; ++c) running[c].Finish(summaries[c]);
}

}  // namespace

double ActivationOverGasConstant(double kilojoulesPerMole) { return kilojoulesPerMole * 1000.0 / GasConstant; }

ReadingStatistics ComputeReadingStatistics(const LoggerState& state, const StatisticsOptions& options) {
  ReadingStatistics result;
  const std::size_t count = static_cast<std::size_t>(std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings)));
  std::vector<std::int64_t> seconds(count);
  StampSeconds stampSeconds;
  for (std::size_t i = 0; i < count; ++i) seconds[i] = stampSeconds(state.ReadingTimes[i]);
  const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  result.channels.resize(channels);
  SummariseValues(state, count, options.activationOverGasConstant, result.channels);
  const ChannelOutsideRuns runs = FindOutsideRunsOfChannels(state, options.limits);
  for (std::size_t c = 0; c < channels; ++c) {
    KeepExcursions(runs[c], seconds, options.minExcursionSeconds, result.channels[c]);
  }
  result.usualIntervalSeconds = MedianInterval(seconds);
  result.gaps = FindGaps(seconds, result.usualIntervalSeconds);
  return result;
}

}  // namespace tarvin
