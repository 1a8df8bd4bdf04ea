/*
 * Builds a repeatable daily curve and stores the same values both as single logs and as one
 * segment, so either kind of download finds data, and describes a simulated logger to the readings
 * code.
 */
#include "sim/SimDemoReadings.h"

#include <algorithm>
#include <cmath>

#include "core/link/Identification.h"
#include "core/operations/LocalClock.h"

namespace tarvin {
namespace {

// A day's swing of temperature and humidity, rounded to tenths as stored.
SimSensorValues DemoValues(std::size_t i) {
  // One turn spans 1440 readings, a day at one a minute; reading 360 is a quarter turn and gives
  // 25.0 and 45.0.
  const double phase = static_cast<double>(i % 1440) / 1440.0 * 6.283185307179586;
  const double t = std::round((21.0 + 4.0 * std::sin(phase)) * 10.0) / 10.0;
  const double rh = std::round((55.0 - 10.0 * std::sin(phase)) * 10.0) / 10.0;
  return {t, rh, t - 1.5, rh + 2.0, t + 0.5, rh - 3.0, t, rh};
}

}  // namespace

void FillDemoReadings(SimReadings& readings, std::size_t count) {
  const LogTimeFields start{2024, 3, 5, 8, 0, 0};
  readings.logs.clear();
  readings.logs.reserve(count);
  const std::time_t first = LocalSeconds(start);
  for (std::size_t i = 0; i < count; ++i)
    readings.logs.push_back({LocalFields(first + static_cast<std::time_t>(i) * 60), DemoValues(i)});
  readings.segments.clear();
  SimSegment segment{start, 60, {}};
  for (std::size_t i = 0; i < count; ++i) segment.readings.push_back(DemoValues(i));
  readings.segments.push_back(std::move(segment));
  // Capping at count keeps the end iterator inside logs when fewer than ten were made.
  readings.manualLogs.assign(readings.logs.begin(), readings.logs.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, 10)));
  readings.current = DemoValues(0);
}

SimLoggerModel ReadingsModelOf(const SimulatedLogger& logger) {
  const SimulatedLogger::Model& model = logger.GetModel();
  const DeviceTypeRow& row = FindDeviceTypeRow(model.deviceType, model.identLength, false);
  return {logger.GetFamily(), model.deviceType, row.channels, 0};
}

}  // namespace tarvin
