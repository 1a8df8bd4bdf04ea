// The Cedar-Duo firmware.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

SimFrame CedarDuoBlock(const SimulatedLogger& logger, const SimConfig& config) {
  SimBlock block(ReplyLengthOr(config, 115));
  block.Head(logger, config).Text(41, 8, config.model).U8(49, config.sampling);
  block.Counts(50, config).Offsets(62, 3, config);
  block.U8(68, config.unit).U8(69, config.startMode).U32(70, config.startParameter);
  block.Text(78, 16, config.channelNames[0]).Text(94, 16, config.channelNames[1]);
  return block.Frame(logger);
}

// From the unit on, every field lies nine bytes earlier than in CedarDuoBlock: unit 59 against 68,
// start mode 60 against 69, first channel name 69 against 78. Moving a field on one side means
// moving it on the other, or a written setting will not read back.
void TakeCedarDuoWrite(const SimWrite& in, SimConfig& config) {
  config.model = in.Text(16, 8);
  config.name = in.Text(24, 24);
  config.sampling = in.U8(48);
  config.logInterval = in.U32(49);
  in.Offsets(53, 3, config);
  config.unit = in.U8(59);
  config.startMode = in.U8(60);
  config.startParameter = in.U32(61);
  config.channelNames[0] = in.Text(69, 16);
  config.channelNames[1] = in.Text(85, 16);
}

// Two values in tenths follow the four-byte time word, which fills the eight bytes exactly.
SimRecordFormat CedarDuoRecord(const SimLoggerModel&) { return {8, SimFieldRun(SimFieldType::S16, 10, {4, 6})}; }

}  // namespace

// It sends all its records in one frame.
SimFamily SimCedarDuoRow() {
  return {.family = Family::CedarDuo,
          .configBlock = CedarDuoBlock,
          .takeWrite = TakeCedarDuoWrite,
          .logRecord = CedarDuoRecord,
          .transfer = SimLogTransfer::OneFrame};
}

}  // namespace tarvin
