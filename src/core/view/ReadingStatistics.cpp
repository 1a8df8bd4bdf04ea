#include "core/view/ReadingStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/OutsideRuns.h"

namespace tarvin {
namespace {

constexpr double GasConstant = 8.314462618;  // J/(mol K)
constexpr double ZeroCelsius = 273.15;

bool IsFahrenheit(std::uint8_t kind) { return kind == KindFahrenheit; }
bool IsTemperature(std::uint8_t kind) { return kind == KindTemperature || kind == KindFahrenheit; }

double ToKelvin(double value, bool fahrenheit) {
  return (fahrenheit ? (value - 32.0) * 5.0 / 9.0 : value) + ZeroCelsius;
}
double FromKelvin(double kelvin, bool fahrenheit) {
  const double celsius = kelvin - ZeroCelsius;
  return fahrenheit ? celsius * 9.0 / 5.0 + 32.0 : celsius;
}

void KeepExcursions(const std::vector<OutsideRun>& runs, std::span<const std::int64_t> seconds,
                    std::int64_t minimumSeconds, ChannelSummary& summary) {
  for (const OutsideRun& run : runs) {
    const std::int64_t duration = std::max<std::int64_t>(
        0, seconds[static_cast<std::size_t>(run.endIndex)] - seconds[static_cast<std::size_t>(run.startIndex)]);
    if (duration < minimumSeconds) continue;
    (run.aboveHigh ? summary.aboveHighSeconds : summary.belowLowSeconds) += duration;
    summary.excursions.push_back(Excursion{run.aboveHigh, run.startIndex, run.endIndex, duration, run.peak});
  }
}

std::int64_t MedianInterval(std::span<const std::int64_t> seconds) {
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

std::vector<LoggingGap> FindGaps(std::span<const std::int64_t> seconds, std::int64_t usual) {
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

using ChannelSums = std::array<double, MaxChannels>;

// The Arrhenius term of a finite reading for the mean kinetic temperature;
// false below absolute zero, where a broken reading leaves no meaningful figure.
bool ArrheniusTerm(double value, bool fahrenheit, double energy, double& term) {
  const double kelvin = ToKelvin(value, fahrenheit);
  term = kelvin > 0 ? std::exp(-energy / kelvin) : 0.0;
  return kelvin > 0;
}

// Every channel in one pass over the readings, row by row. Each figure is a
// fixed-size array over the channels, which the compiler works on as
// vectors; a missing reading adds nothing. The spread is summed from the
// distances to each channel's first finite reading, which keeps it exact
// enough without a division per reading.
void SummariseValues(const LoggerState& state, std::size_t readings, double energy,
                     std::vector<ChannelSummary>& summaries) {
  const std::size_t channels = summaries.size();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  ChannelSums shift{};
  ChannelSums count{};
  ChannelSums sum{};
  ChannelSums squares{};
  ChannelSums lowest;
  ChannelSums highest;
  ChannelSums arrhenius{};
  ChannelSums term{};  // of each channel's current reading; zero where no figure is made
  lowest.fill(infinity);
  highest.fill(-infinity);
  std::array<bool, MaxChannels> kinetic{};
  std::array<bool, MaxChannels> kineticValid{};
  for (std::size_t c = 0; c < channels; ++c) {
    kinetic[c] = kineticValid[c] = IsTemperature(state.ChannelKinds[c]);
    for (std::size_t i = 0; i < readings; ++i) {
      if (std::isfinite(state.ReadingValues[i][c])) {
        shift[c] = state.ReadingValues[i][c];
        break;
      }
    }
  }
  ReadingRow previous{};
  for (std::size_t i = 0; i < readings; ++i) {
    const ReadingRow& row = state.ReadingValues[i];
    // Readings repeat the row before more often than not: an exponential is
    // worked out only for a reading that changed.
    if (i == 0 || std::memcmp(row.data(), previous.data(), sizeof row) != 0) {
      for (std::size_t c = 0; c < channels; ++c) {
        if (!kinetic[c] || (i != 0 && std::memcmp(&row[c], &previous[c], sizeof row[c]) == 0)) continue;
        if (!std::isfinite(row[c])) {
          term[c] = 0.0;
        } else if (!ArrheniusTerm(row[c], IsFahrenheit(state.ChannelKinds[c]), energy, term[c])) {
          kineticValid[c] = false;
        }
      }
      previous = row;
    }
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      const double value = row[c];
      const bool finite = value - value == 0.0;  // false for infinities and NaN alike
      const double distance = finite ? value - shift[c] : 0.0;
      const double forLowest = finite ? value : infinity;
      const double forHighest = finite ? value : -infinity;
      count[c] += finite ? 1.0 : 0.0;
      sum[c] += distance;
      squares[c] += distance * distance;
      lowest[c] = forLowest < lowest[c] ? forLowest : lowest[c];
      highest[c] = forHighest > highest[c] ? forHighest : highest[c];
      arrhenius[c] += term[c];
    }
  }
  for (std::size_t c = 0; c < channels; ++c) {
    if (count[c] == 0) continue;
    ChannelSummary& summary = summaries[c];
    summary.minimum = lowest[c];
    summary.maximum = highest[c];
    const double n = count[c];
    summary.mean = shift[c] + sum[c] / n;
    summary.standardDeviation = std::sqrt(std::max(0.0, (squares[c] - sum[c] * sum[c] / n) / n));
    if (kineticValid[c] && arrhenius[c] > 0) {
      summary.meanKineticTemperature =
          FromKelvin(energy / -std::log(arrhenius[c] / n), IsFahrenheit(state.ChannelKinds[c]));
    }
  }
}

}  // namespace

double ActivationOverGasConstant(double kilojoulesPerMole) { return kilojoulesPerMole * 1000.0 / GasConstant; }

ReadingStatistics ComputeReadingStatistics(const LoggerState& state, const StatisticsOptions& options) {
  ReadingStatistics result;
  const std::size_t count = static_cast<std::size_t>(std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings)));
  std::vector<std::int64_t> scratch;
  const std::span<const std::int64_t> seconds = state.Seconds.Of(state.ReadingTimes.data(), count, scratch);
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
