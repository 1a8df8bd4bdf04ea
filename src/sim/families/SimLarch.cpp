// The Larch firmware. Limits and offsets are the whole numbers the logger
// stores; the capacity is sent as the block carries it.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

using enum SimFieldType;

constexpr std::uint8_t kUnitRead = 0x60;
constexpr std::uint8_t kUnitReadReply = 0x61;
constexpr std::uint8_t kUnitWrite = 0x62;
constexpr std::uint8_t kUnitWriteAck = 0x63;
// The check byte its firmware takes on the sample request, whatever the frame.
constexpr std::uint8_t kSampleCheck = 0x5D;

std::uint32_t Raw(std::int32_t value) { return static_cast<std::uint32_t>(value); }
std::uint16_t Word(std::int16_t value) { return static_cast<std::uint16_t>(value); }

void LarchLimits(SimBlock& block, std::uint8_t type, std::size_t s, const SimConfig& config) {
  if (type == 48) {
    for (std::size_t c = 0; c < 3; ++c) {
      block.U16(77 + 4 * c, Raw(config.high[c])).U16(79 + 4 * c, Raw(config.low[c]));
      block.U8(89 + c, Word(config.offsets[c]));
    }
    return;
  }
  block.Limits(77 + s, 2, config);
  if (type == 69) {
    block.Offsets(89, 2, config);
    block.U16(93, Raw(config.high[2])).U16(95, Raw(config.low[2])).U16(97, Raw(config.high[3]));
    block.U16(99, Raw(config.low[3])).U16(101, Word(config.offsets[2])).U16(103, Word(config.offsets[3]));
    return;
  }
  if (type == 66 || type == 8) {
    block.U16(89, Raw(config.high[2])).U16(91, Raw(config.low[2]));
    if (type == 66) block.Offsets(93, 3, config);
    return;
  }
  block.Offsets(89 + s, 2, config);
  if (type == 76) block.U16(93, Word(config.larch76Setting));
}

SimFrame LarchBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::uint8_t type = SimDeviceType(logger, config);
  std::size_t usual = 100;
  if (type == 97) usual = 110;
  if (OneOf(type, {66, 69})) usual = 104;
  if (OneOf(type, {73, 74, 77})) usual = 98;
  const std::size_t n = ReplyLengthOr(config, usual);
  SimBlock block(n);
  block.Head(logger, config).Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.runMode);
  if (n == 110) {
    block.LongSettings(0, config).Limits(77, 2, config).Offsets(89, 8, config);
    return block.Frame(logger);
  }
  const std::size_t s = OneOf(type, {107, 144}) ? 1 : 0;
  if (s != 0) block.U8(60, config.unit);
  block.LongSettings(s, config);
  LarchLimits(block, type, s, config);
  return block.Frame(logger);
}

void TakeLarchWrite(const SimWrite& in, SimConfig& config) {
  const unsigned type = in.U8(47);
  in.TimedHead(config);
  const std::size_t s = OneOf(type, {107, 144}) ? 1 : 0;
  if (s != 0) config.unit = in.U8(54);
  in.LongSettings(s, config);
  if (type == 48) {
    for (std::size_t c = 0; c < 3; ++c) {
      config.high[c] = in.S16(63 + 4 * c);
      config.low[c] = in.S16(65 + 4 * c);
      config.offsets[c] = in.U8(75 + c);
    }
    return;
  }
  in.Limits(63 + s, 2, config);
  if (OneOf(type, {97, 69})) {
    in.Offsets(75, 8, config);
  } else if (type == 66 || type == 8) {
    config.high[2] = in.S16(75);
    config.low[2] = in.S16(77);
    if (type == 66) in.Offsets(79, 3, config);
  } else {
    in.Offsets(75 + s, 2, config);
    if (type == 76) config.larch76Setting = in.S16(79);
  }
}

// Types 145-147 keep the temperature unit apart from the block: read '`', write 'b'.
void ServeUnit(SimulatedLogger& logger, const std::shared_ptr<SimConfig>& config) {
  const std::uint8_t type = SimDeviceType(logger, *config);
  if (type < 145 || type > 147) return;
  logger.SetResponder(kUnitRead, [config](SimulatedLogger& self, const SimRequest&) {
    const std::uint8_t data[] = {1, config->unit};
    return SimFrames{self.MakeFrame(kUnitReadReply, data)};
  });
  logger.SetResponder(kUnitWrite, [config](SimulatedLogger& self, const SimRequest& request) {
    if (!request.data.empty()) config->unit = request.data[0];
    return SimFrames{self.MakeAck(kUnitWriteAck, config->writeStatus)};
  });
}

SimRecordFormat LarchSample(const SimLoggerModel& m) {
  if (m.deviceType == 96) return {37, {{16, S32, 10, 0}, {20, S16, 10, 1}, {24, S32, 10, 2}, {28, S32, 10, 3}}};
  if (m.channelCount >= 4) return {33, SimLongThenShorts({20, 24, 26}, 16)};
  return {29, SimLongThenShorts({20, 22}, 16)};
}

}  // namespace

SimRecordFormat SimLarchRecord(const SimLoggerModel& m) {
  switch (m.deviceType) {
    case 102: return {8, {{4, U16, 10, 0}, {6, S16, 10, 1}}};
    case 78: return {20, SimLongThenShorts({8})};
    case 77: return {20, SimFieldRun(S32, 10000, {4})};
    case 97: return {32, SimFieldRun(U16, 10, {4, 6, 16, 18, 20, 22, 24, 26})};
    case 70: return {14, {{8, U16, 1000, 0}, {10, U16, 1000, 1}, {12, U16, 1, 2}}};
    case 71: return {14, {{8, U16, 1000, 0}, {4, U16, 10, 1}, {6, U16, 10, 2}}};
    case 72: return {14, {{10, U16, 1000, 0}, {4, U16, 10, 1}, {6, U16, 10, 2}}};
    case 57:
    case 129: return {20, SimFieldRun(S32, 10000, {4, 8, 12, 16})};
    default: break;
  }
  if (m.deviceType == 69 && m.channelCount == 4)
    return {14, {{4, S16InU32, 10, 0}, {8, S16, 10, 1}, {10, S16, 10, 2}, {12, U16, 10, 3}}};
  if (m.deviceType == 96 && m.channelCount == 4)
    return {20, {{4, S32, 10, 0}, {8, S16, 10, 1}, {12, S32, 100000, 2}, {16, S32, 100000, 3}}};
  // The 12-byte record: a long value, then two short ones.
  return {12, SimLongThenShorts({8, 10})};
}

// 'W' with a parameter sets its run mode.
SimFamily SimLarchRow() {
  return {.family = Family::Larch,
          .configBlock = LarchBlock,
          .takeWrite = TakeLarchWrite,
          .serveExchanges = ServeUnit,
          .logRecord = SimLarchRecord,
          .sample = LarchSample,
          .answersLogQuery = [](std::uint16_t) { return true; },
          .modeOnDownloadCode = true,
          .fixedSampleCheck = kSampleCheck};
}

}  // namespace tarvin
