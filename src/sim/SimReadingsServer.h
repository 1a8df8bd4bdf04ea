#pragma once
#include <memory>

#include "sim/SimReadings.h"
#include "sim/SimulatedLogger.h"

namespace tarvin {

// Lets `logger` hand over `readings` the way its family does: downloads,
// the log query and its stream, manual logs and realtime samples. The
// acknowledged operations stay with the logger itself.
void ServeReadings(SimulatedLogger& logger, std::shared_ptr<SimReadings> readings, const SimLoggerModel& model);

}  // namespace tarvin
