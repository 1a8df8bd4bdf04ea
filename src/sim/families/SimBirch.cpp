// The Birch firmware.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

SimFrame BirchBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::size_t n = ReplyLengthOr(config, 98);
  // At this length the gas layout applies, not the one below.
  if (n == 100) return SimGas100Block(logger, config, n);
  SimBlock block(n);
  block.Head(logger, config).Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.runMode);
  block.LongSettings(0, config).Limits(77, 2, config).Offsets(89, 2, config);
  return block.Frame(logger);
}

// Limits and offsets lie 14 bytes earlier here than in the 98-byte block: 63 against 77, and 75
// against 89.
void TakeBirchWrite(const SimWrite& in, SimConfig& config) {
  in.TimedHead(config);
  in.LongSettings(0, config);
  in.Limits(63, 2, config);
  in.Offsets(75, 2, config);
}

SimRecordFormat BirchRecord(const SimLoggerModel&) {
  using enum SimFieldType;
  // The third value has scale 1 and is stored as a whole number; bytes 6 and 7 belong to no field.
  return {12, {{4, S16, 10, 0}, {8, S16, 10, 1}, {10, S16, 1, 2}}};
}

SimRecordFormat BirchSample(const SimLoggerModel&) { return {29, SimFieldRun(SimFieldType::S16, 10, {17, 21, 23})}; }

}  // namespace

SimFamily SimBirchRow() {
  // The log query holds for every device type, so the built-in answer to 'Y' reports whether logs
  // are held and deletes nothing.
  return {.family = Family::Birch,
          .configBlock = BirchBlock,
          .takeWrite = TakeBirchWrite,
          .logRecord = BirchRecord,
          .sample = BirchSample,
          .answersLogQuery = [](std::uint16_t) { return true; }};
}

}  // namespace tarvin
