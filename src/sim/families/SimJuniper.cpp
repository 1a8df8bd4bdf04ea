// The Juniper firmware.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

SimFrame JuniperBlock(const SimulatedLogger& logger, const SimConfig& config) {
  SimBlock block(ReplyLengthOr(config, 79));
  block.Head(logger, config).Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.sampling);
  block.Counts(53, config).Offsets(65, 1, config);
  block.U8(67, config.fireRate).U8(68, config.unit).U8(69, config.startMode).U32(70, config.startParameter);
  return block.Frame(logger);
}

void TakeJuniperWrite(const SimWrite& in, SimConfig& config) {
  config.name = in.Text(16, 24);
  config.sampling = in.U8(40);
  config.logInterval = in.U32(41);
  in.Offsets(45, 1, config);
  config.fireRate = in.U8(47);
  config.unit = in.U8(48);
  config.startMode = in.U8(51);
  config.startParameter = in.U32(52);
}

// Segments of one or two short values.
SimRecordFormat JuniperRecord(const SimLoggerModel& m) {
  if (m.channelCount == 1) return {2, SimFieldRun(SimFieldType::S16, 10, {0})};
  return {4, SimFieldRun(SimFieldType::S16, 10, {0, 2})};
}

}  // namespace

SimFamily SimJuniperRow() {
  return {.family = Family::Juniper,
          .configBlock = JuniperBlock,
          .takeWrite = TakeJuniperWrite,
          .logRecord = JuniperRecord,
          .transfer = SimLogTransfer::Segments,
          .acknowledgesEmptyDownload = true};
}

}  // namespace tarvin
