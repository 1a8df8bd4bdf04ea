#pragma once
// The rows each family's file under sim/families/ defines, and the pieces one
// family's firmware shares with another's.
#include <cstddef>

#include "sim/SimFamily.h"

namespace tarvin {

SimFamily SimWillowRow();
SimFamily SimWillowBRow();
SimFamily SimWillowCRow();
SimFamily SimWillowDRow();
SimFamily SimSpruceRow();
SimFamily SimSpruceBRow();
SimFamily SimJuniperRow();
SimFamily SimAlderRow();
SimFamily SimAlderBRow();
SimFamily SimLarchRow();
SimFamily SimCedarDuoRow();
SimFamily SimCedarOctoRow();
SimFamily SimRowanRow();
SimFamily SimGasRow();
SimFamily SimBirchRow();

// The records of the Willow group's device types, which Cedar-Octo firmware
// stores too.
SimRecordFormat SimWillowGroupRecord(std::uint16_t type);
// The Larch records, which the gas meters (types 70-72) stream too.
SimRecordFormat SimLarchRecord(const SimLoggerModel& model);
// The gas loggers' 100-byte block, which Birch firmware also sends.
SimFrame SimGas100Block(const SimulatedLogger& logger, const SimConfig& config, std::size_t length);
// The Alder write, which Rowan firmware takes too.
void TakeSimAlderWrite(const SimWrite& in, SimConfig& config);

}  // namespace tarvin
