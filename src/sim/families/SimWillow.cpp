// The Willow group's firmware: Willow, WillowB, WillowC and WillowD.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

using enum SimFieldType;

// The 99-byte block (WillowB's, and that of Willow firmware whose channel 1
// limits are 32-bit) and the 101-byte block.
SimFrame WillowGroupBlock(const SimulatedLogger& logger, const SimConfig& config, std::size_t usual,
                          bool longFirstLimits) {
  const std::size_t n = ReplyLengthOr(config, usual);
  SimBlock block(n);
  block.Head(logger, config);
  if (n == 99) {
    block.Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.sampling);
    block.Counts(53, config).U8(65, config.manualLogs);
    if (longFirstLimits) {
      block.Limits(66, 4, config).Offsets(86, 4, config);
    } else {
      for (std::size_t c = 0; c < 4; ++c) {
        block.U16(66 + c * 4, static_cast<std::uint32_t>(config.high[c]));
        block.U16(68 + c * 4, static_cast<std::uint32_t>(config.low[c]));
      }
      block.Offsets(82, 4, config);
    }
    return block.Frame(logger);
  }
  block.Text(41, 8, config.model).Text(49, 5, config.firmware).U8(54, config.sampling);
  block.Counts(55, config).U8(67, config.manualLogs);
  block.U32(68, static_cast<std::uint32_t>(config.high[0])).U32(72, static_cast<std::uint32_t>(config.low[0]));
  block.Offsets(SimDeviceType(logger, config) == 50 ? 84 : 88, 4, config);
  return block.Frame(logger);
}

SimFrame WillowBlock(const SimulatedLogger& logger, const SimConfig& config) {
  return WillowGroupBlock(logger, config, 101, true);
}

SimFrame WillowBBlock(const SimulatedLogger& logger, const SimConfig& config) {
  return WillowGroupBlock(logger, config, 99, false);
}

SimFrame WillowDBlock(const SimulatedLogger& logger, const SimConfig& config) {
  return WillowGroupBlock(logger, config, 101, false);
}

// The group's 86-byte write.
void TakeWillowWrite(const SimWrite& in, SimConfig& config) {
  in.TimedHead(config);
  in.Limits(53, 4, config);
  in.Offsets(73, 4, config);
}

SimRecordFormat WillowRecord(const SimLoggerModel& m) { return SimWillowGroupRecord(m.deviceType); }

// A 14-byte record and one unused byte.
SimRecordFormat WillowManualRecord(const SimLoggerModel& m) {
  SimRecordFormat format = m.deviceType == 2 || m.deviceType == 4 ? SimWillowGroupRecord(m.deviceType)
                                                                  : SimRecordFormat{14, SimLongThenShorts({8, 10, 12})};
  format.bytes = 15;
  return format;
}

SimRecordFormat WillowSample(const SimLoggerModel&) { return {31, SimLongThenShorts({20, 22, 24}, 16)}; }

}  // namespace

SimRecordFormat SimWillowGroupRecord(std::uint16_t type) {
  switch (type) {
    case 2: return {14, SimFieldRun(S16, 10, {4, 8})};
    case 4: return {14, SimFieldRun(S16, 10, {4, 8, 10, 12})};
    case 40:
    case 41: return {20, SimFieldRun(S32, 100, {4, 8, 12, 16})};
    case 51:
    case 53:
    case 54:
    case 57: return {20, SimFieldRun(S32, 10000, {4, 8, 12, 16})};
    case 50:
    case 80:
    case 81: return {20, SimFieldRun(S16, 10, {4, 6, 8, 10, 12, 14, 16, 18})};
    case 112: return {20, {{6, S16, 10, 0}, {4, S16, 10, 1}}};
    default: return {14, SimLongThenShorts({8, 10, 12})};
  }
}

SimFamily SimWillowRow() {
  return {.family = Family::Willow,
          .configBlock = WillowBlock,
          .takeWrite = TakeWillowWrite,
          .logRecord = WillowRecord,
          .sample = WillowSample,
          .manualRecord = WillowManualRecord,
          .acknowledgesEmptyDownload = true};
}

SimFamily SimWillowBRow() {
  return {.family = Family::WillowB,
          .configBlock = WillowBBlock,
          .takeWrite = TakeWillowWrite,
          .logRecord = WillowRecord,
          .sample = WillowSample,
          .acknowledgesEmptyDownload = true};
}

// Its firmware answers no configuration read and samples no realtime.
SimFamily SimWillowCRow() {
  return {.family = Family::WillowC, .logRecord = WillowRecord, .acknowledgesEmptyDownload = true};
}

SimFamily SimWillowDRow() {
  return {.family = Family::WillowD,
          .configBlock = WillowDBlock,
          .takeWrite = TakeWillowWrite,
          .logRecord = WillowRecord,
          .sample = WillowSample,
          .acknowledgesEmptyDownload = true};
}

}  // namespace tarvin
