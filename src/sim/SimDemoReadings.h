#pragma once
#include <cstddef>
#include <memory>

#include "sim/SimReadings.h"
#include "sim/SimulatedLogger.h"

namespace tarvin {

// Fills `readings` with `count` plausible stored readings one minute apart
// (a segment for the families that store segments), a few manual logs and a
// current sample, for running the simulator by hand or in benchmarks.
void FillDemoReadings(SimReadings& readings, std::size_t count);

// What the readings server needs to know of a simulated logger, as its
// identification describes it.
SimLoggerModel ReadingsModelOf(const SimulatedLogger& logger);

}  // namespace tarvin
