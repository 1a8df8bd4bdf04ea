#pragma once
#include <memory>
#include <span>

#include "core/state/LoggerFamily.h"
#include "sim/SimBlock.h"
#include "sim/SimConfig.h"
#include "sim/SimulatedLogger.h"

namespace tarvin {

// What the simulator knows of one family's firmware, written from what the
// logger sends and takes. Each family's file under sim/families/ gives its
// rows and sim/families/SimFamilyTable.cpp lists them, one row each; shared
// simulator code asks the row instead of naming the family. A null part: the
// firmware has none of it.
struct SimFamily {
  Family family = Family::None;
  // The configuration block 'T' it answers the read 'S' with.
  SimFrame (*configBlock)(const SimulatedLogger& logger, const SimConfig& config) = nullptr;
  // Takes a configuration write 'U' as the firmware does, so the next read
  // returns it; null: the write is only recorded.
  void (*takeWrite)(const SimWrite& write, SimConfig& config) = nullptr;
  // Adds the configuration exchanges besides 'S' and 'U'.
  void (*serveExchanges)(SimulatedLogger& logger, const std::shared_ptr<SimConfig>& config) = nullptr;
};

// Every simulated family's row.
std::span<const SimFamily> SimFamilies();
// The family's row; an empty one for a family the simulator has none for.
const SimFamily& SimFamilyOf(Family family);

}  // namespace tarvin
