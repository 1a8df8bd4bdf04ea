// The Alder and AlderB firmware.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

SimFrame AlderBlockOf(const SimulatedLogger& logger, const SimConfig& config, std::size_t usual) {
  const std::size_t n = ReplyLengthOr(config, usual);
  SimBlock block(n);
  block.Head(logger, config);
  switch (n) {
    case 72:
    case 101:  // the blocks that carry the sampling interval at 47
      block.Text(41, 6, config.model).U8(47, config.sampling).Counts(48, config).Offsets(60, 3, config);
      block.U8(66, config.unit);
      if (n == 101) block.U8(67, config.startMode).U32(68, config.startParameter);
      break;
    case 74:  // AlderB: eight model characters and its own positions
      block.Text(41, 8, config.model).U8(49, config.sampling).Counts(50, config).Offsets(62, 3, config);
      block.U8(68, config.unit);
      break;
    case 64:
      block.Text(41, 6, config.model).Counts(47, config);
      break;
    default:  // 71 and 100
      block.Text(41, 6, config.model).Counts(47, config).Offsets(59, 3, config).U8(65, config.unit);
      if (n == 100) block.U8(66, config.startMode).U32(67, config.startParameter);
      break;
  }
  return block.Frame(logger);
}

// The block's usual length follows the identification reply and the type.
SimFrame AlderBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const SimulatedLogger::Model& model = logger.GetModel();
  std::size_t usual = 71;
  if (model.identLength == 47 && model.deviceType == 2) {
    usual = 72;
  } else if (model.identLength == 47 && model.deviceType == 13) {
    usual = 101;
  } else if (model.identLength == 22 && model.deviceType == 2) {
    usual = 64;
  }
  return AlderBlockOf(logger, config, usual);
}

SimFrame AlderBBlock(const SimulatedLogger& logger, const SimConfig& config) { return AlderBlockOf(logger, config, 74); }

// Model 50 stores shorter records.
SimRecordFormat AlderRecord(const SimLoggerModel& m) {
  return {m.alderModel == 50 ? 8u : 10u, SimFieldRun(SimFieldType::S16, 10, {4, 6})};
}

// Segments of two short values.
SimRecordFormat AlderBRecord(const SimLoggerModel&) { return {4, SimFieldRun(SimFieldType::S16, 10, {0, 2})}; }

}  // namespace

// The writes differ only in which fields they carry, and so in their
// length: the sampling interval before the interval (57 and 62 bytes), the
// start after the unit (61 and 62 bytes).
void TakeSimAlderWrite(const SimWrite& in, SimConfig& config) {
  if (in.Size() == 32) {
    config.logInterval = in.U32(23);
    return;
  }
  config.name = in.Text(16, 24);
  std::size_t pos = 40;
  if (in.Size() == 57 || in.Size() == 62) config.sampling = in.U8(pos++);
  config.logInterval = in.U32(pos);
  in.Offsets(pos + 4, 3, config);
  config.unit = in.U8(pos + 10);
  if (in.Size() >= 61) {
    config.startMode = in.U8(pos + 11);
    config.startParameter = in.U32(pos + 12);
  }
}

SimFamily SimAlderRow() {
  return {.family = Family::Alder, .configBlock = AlderBlock, .takeWrite = TakeSimAlderWrite, .logRecord = AlderRecord};
}

SimFamily SimAlderBRow() {
  return {.family = Family::AlderB,
          .configBlock = AlderBBlock,
          .takeWrite = TakeSimAlderWrite,
          .logRecord = AlderBRecord,
          .transfer = SimLogTransfer::Segments};
}

}  // namespace tarvin
