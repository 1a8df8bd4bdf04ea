#include "core/view/ReadingStatistics.h"

#include <algorithm>
#include <cmath>

#include "core/base/LocalTime.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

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

// Welford's running mean and variance, and the Arrhenius sum for the mean
// kinetic temperature, over the finite readings.
void SummariseValues(const LoggerState& state, std::size_t readings, std::size_t channel, double energy,
                     ChannelSummary& summary) {
  const bool temperature = IsTemperature(state.ChannelKinds[channel]);
  const bool fahrenheit = IsFahrenheit(state.ChannelKinds[channel]);
  std::int64_t count = 0;
  double mean = 0;
  double squares = 0;
  double arrhenius = 0;
  bool kineticValid = true;
  // Readings repeat the one before more often than not: reuse its exponential.
  double lastValue = NAN;
  double lastTerm = 0;
  for (std::size_t i = 0; i < readings; ++i) {
    const double value = state.ReadingValues[i][channel];
    if (!std::isfinite(value)) continue;
    if (count == 0) summary.minimum = summary.maximum = value;
    summary.minimum = std::min(summary.minimum, value);
    summary.maximum = std::max(summary.maximum, value);
    ++count;
    const double delta = value - mean;
    mean += delta / static_cast<double>(count);
    squares += delta * (value - mean);
    if (temperature) {
      const double kelvin = ToKelvin(value, fahrenheit);
      if (kelvin > 0) {
        if (value != lastValue) {
          lastValue = value;
          lastTerm = std::exp(-energy / kelvin);
        }
        arrhenius += lastTerm;
      } else {
        kineticValid = false;  // below absolute zero: a broken reading, no meaningful figure
      }
    }
  }
  if (count == 0) return;
  summary.mean = mean;
  summary.standardDeviation = std::sqrt(std::max(0.0, squares / static_cast<double>(count)));
  if (temperature && kineticValid && arrhenius > 0) {
    summary.meanKineticTemperature = FromKelvin(energy / -std::log(arrhenius / static_cast<double>(count)), fahrenheit);
  }
}

void FindExcursions(const LoggerState& state, const std::vector<std::int64_t>& seconds, std::size_t channel,
                    const ChannelLimits& limits, std::int64_t minimumSeconds, ChannelSummary& summary) {
  std::optional<Excursion> open;
  const auto close = [&](std::int32_t endIndex) {
    open->endIndex = endIndex;
    open->durationSeconds = std::max<std::int64_t>(
        0, seconds[static_cast<std::size_t>(endIndex)] - seconds[static_cast<std::size_t>(open->startIndex)]);
    if (open->durationSeconds >= minimumSeconds) {
      (open->aboveHigh ? summary.aboveHighSeconds : summary.belowLowSeconds) += open->durationSeconds;
      summary.excursions.push_back(*open);
    }
    open.reset();
  };
  const auto readings = static_cast<std::int32_t>(seconds.size());
  for (std::int32_t i = 0; i < readings; ++i) {
    const double value = state.ReadingValues[static_cast<std::size_t>(i)][channel];
    const bool above = value > limits.high;
    const bool below = value < limits.low;
    if (open && ((open->aboveHigh && !above) || (!open->aboveHigh && !below))) close(i);
    if (!open && (above || below)) open = Excursion{above, i, i, 0, value};
    if (open) open->peak = open->aboveHigh ? std::max(open->peak, value) : std::min(open->peak, value);
  }
  if (open) close(readings - 1);
}

std::int64_t MedianInterval(const std::vector<std::int64_t>& seconds) {
  if (seconds.size() < 2) return 0;
  std::vector<std::int64_t> steps(seconds.size() - 1);
  for (std::size_t i = 1; i < seconds.size(); ++i) steps[i - 1] = seconds[i] - seconds[i - 1];
  const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  return *middle;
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
  for (std::size_t c = 0; c < channels; ++c) {
    SummariseValues(state, count, c, options.activationOverGasConstant, result.channels[c]);
    if (options.limits[c] && count > 0) {
      FindExcursions(state, seconds, c, *options.limits[c], options.minExcursionSeconds, result.channels[c]);
    }
  }
  result.usualIntervalSeconds = MedianInterval(seconds);
  result.gaps = FindGaps(seconds, result.usualIntervalSeconds);
  return result;
}

}  // namespace tarvin
