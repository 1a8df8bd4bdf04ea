// The Rowan firmware.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

SimFrame RowanBlock(const SimulatedLogger& logger, const SimConfig& config) {
  SimBlock block(ReplyLengthOr(config, 71));
  block.Head(logger, config).Text(41, 6, config.model).Counts(47, config).Offsets(59, 1, config);
  return block.Frame(logger);
}

SimRecordFormat RowanRecord(const SimLoggerModel&) { return {10, SimFieldRun(SimFieldType::S32, 10, {4})}; }

}  // namespace

SimFamily SimRowanRow() {
  return {.family = Family::Rowan, .configBlock = RowanBlock, .takeWrite = TakeSimAlderWrite, .logRecord = RowanRecord};
}

}  // namespace tarvin
