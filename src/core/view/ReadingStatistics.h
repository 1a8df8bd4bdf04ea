#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/state/ChannelLimits.h"
#include "core/state/Limits.h"

namespace tarvin {

struct LoggerState;

struct StatisticsOptions {
  // Activation energy over the gas constant, in kelvin (83.144 kJ/mol).
  double activationOverGasConstant = 10000.0;
  // Excursions shorter than this are single spikes and are not kept.
  std::int64_t minExcursionSeconds = 0;
  std::array<std::optional<ChannelLimits>, MaxChannels> limits{};
};

// A run of readings outside the limits: from the first reading outside to the
// first reading back inside (or the last reading when none comes back).
struct Excursion {
  bool aboveHigh = true;
  std::int32_t startIndex = 0;
  std::int32_t endIndex = 0;
  std::int64_t durationSeconds = 0;
  double peak = 0;  // the highest reading above, or the lowest below
};

struct ChannelSummary {
  // Over the finite readings; all zero when there are none.
  double minimum = 0;
  double maximum = 0;
  double mean = 0;
  double standardDeviation = 0;  // population
  // Mean kinetic temperature in the channel's unit, for temperature channels.
  std::optional<double> meanKineticTemperature;
  std::int64_t aboveHighSeconds = 0;
  std::int64_t belowLowSeconds = 0;
  std::vector<Excursion> excursions;
};

// Two readings further apart than 1.5 times the usual (median) interval.
struct LoggingGap {
  std::int32_t afterIndex = 0;
  std::int32_t beforeIndex = 0;
  std::int64_t missingSeconds = 0;  // the time between them less the usual interval
};

struct ReadingStatistics {
  std::vector<ChannelSummary> channels;  // one per channel of the readings in view
  std::vector<LoggingGap> gaps;
  std::int64_t usualIntervalSeconds = 0;
};

// The statistics of the readings in view.
ReadingStatistics ComputeReadingStatistics(const LoggerState& state, const StatisticsOptions& options);

// Activation energy in kJ/mol as the kelvin figure the formula takes.
double ActivationOverGasConstant(double kilojoulesPerMole);

}  // namespace tarvin
