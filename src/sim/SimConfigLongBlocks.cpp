// Configuration blocks of the gas, Birch and Larch loggers, laid out as their
// firmware sends them. Limits and offsets are the whole numbers the logger
// stores; the capacity is sent as the block carries it.
#include "sim/SimConfig.h"

namespace tarvin {
namespace {

bool OneOf(unsigned value, std::initializer_list<unsigned> values) {
  for (unsigned v : values) {
    if (v == value) return true;
  }
  return false;
}

// Keeps the bit pattern of negative values: -1 becomes 0xFFFFFFFF, and a 16-bit field then takes
// its low half, FF FF.
std::uint32_t Raw(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// Channel 1's limits as 32-bit values, then `pairs` more channels as 16-bit pairs.
void Limits(SimBlock& block, std::size_t pos, std::size_t channels, const SimConfig& config) {
  // `channels` counts channel 1 as well. The run takes 4 + 4 * channels bytes: four channels from
  // 67 put channel 1 in 67-74 and the pairs in 75-86, so the next field is at 87.
  block.U32(pos, Raw(config.high[0])).U32(pos + 4, Raw(config.low[0]));
  for (std::size_t c = 1; c < channels; ++c) {
    // Just the low 16 bits of these limits are sent; a value outside the 16-bit range would read
    // back as a different number.
    block.U16(pos + 4 + 4 * c, Raw(config.high[c])).U16(pos + 6 + 4 * c, Raw(config.low[c]));
  }
}

// Sends the first `count` channel offsets as 16-bit words in two's complement, low byte first.
void Words(SimBlock& block, std::size_t pos, std::size_t count, const SimConfig& config) {
  for (std::size_t c = 0; c < count; ++c) block.U16(pos + 2 * c, static_cast<std::uint16_t>(config.offsets[c]));
}

// The long block's settings from 53 on: battery, sampling, interval, download
// mode, then the start, storage and switch bytes shifted by `s`.
void LongSettings(SimBlock& block, std::size_t s, const SimConfig& config) {
  // Fields up to 59 stay put whatever `s` is. With `s` = 1 byte 60 is left untouched for the
  // caller, and the last switch lands on 77, so limits must start at 77 + s.
  block.U8(53, config.batteryLow).U8(54, config.sampling).U32(55, config.logInterval);
  block.U8(59, config.deleteAfterDownload).U8(60 + s, config.delayedStart).U8(61 + s, config.stopWhenFull);
  block.U32(62 + s, config.startDelay).U32(66 + s, config.logCount).U32(70 + s, Raw(config.capacity));
  block.U8(74 + s, config.alarmEnabled).U8(75 + s, config.displayOff).U8(76 + s, config.powerSaving);
}

std::size_t LengthOr(const SimConfig& config, std::size_t usual) {
  return config.replyLength != 0 ? config.replyLength : usual;
}

SimFrame Gas100(const SimulatedLogger& logger, const SimConfig& config, std::size_t n) {
  const std::uint8_t type = SimDeviceType(logger, config);
  // Types 102 and 103 have a switch byte at 59, which moves the counts, limits and offsets back by
  // one. The type decides this, not the length.
  const std::size_t s = OneOf(type, {102, 103}) ? 1 : 0;
  SimBlock block(n);
  block.Head(logger, config).Text(41, 8, config.model).Text(49, 5, config.firmware);
  block.U8(54, config.sampling).U32(55, config.logInterval);
  if (s != 0) {
    // Packs four switches into one byte, and TakeGas unpacks the same bits from a write.
    // Stop-when-full, switch B and alarm on give 8 + 2 + 1 = 11. Each switch must be 0 or 1, or it
    // spills into its neighbour's bit.
    block.U8(59, config.stopWhenFull * 8u + config.gasSwitchA * 4u + config.gasSwitchB * 2u + config.alarmEnabled);
  }
  block.U32(59 + s, config.logCount).U32(63 + s, Raw(config.capacity));
  Limits(block, 67 + s, 4, config);
  Words(block, 87 + s, 4, config);
  return block.Frame(logger);
}

// Two thresholds only: channel 1's upper limit and one value for the rest.
SimFrame Gas101(const SimulatedLogger& logger, const SimConfig& config, std::size_t n) {
  const std::uint8_t type = SimDeviceType(logger, config);
  const std::size_t s = OneOf(type, {70, 71, 72}) ? 1 : 0;
  SimBlock block(n);
  // Types 70 to 72 have a six-character model, so the firmware moves two places forward to 47
  // while the later fields move just one, which leaves byte 52 zero.
  block.Head(logger, config).Text(41, s != 0 ? 6 : 8, config.model).Text(49 - 2 * s, 5, config.firmware);
  block.U8(54 - s, config.sampling).U32(55 - s, config.logInterval).U32(59 - s, config.logCount);
  block.U32(63 - s, Raw(config.capacity)).U8(67 - s, config.manualLogs);
  // high[0] holds channel 1's upper limit and low[0] the other threshold; the remaining high and
  // low entries are not sent.
  block.U32(68 - s, Raw(config.high[0])).U32(72 - s, Raw(config.low[0]));
  Words(block, s != 0 ? 91 : 88, s != 0 ? 5 : 4, config);
  return block.Frame(logger);
}

SimFrame GasTemperature(const SimulatedLogger& logger, const SimConfig& config, std::size_t n) {
  SimBlock block(n);
  block.Head(logger, config).Text(41, 8, config.model).Text(49, 5, config.firmware);
  // The alarm and unit bytes at 59 and 60 push the counts to 61 and the limits to 69. Four
  // channels then end at 88, right before the offsets.
  block.U8(54, config.sampling).U32(55, config.logInterval).U8(59, config.alarmEnabled).U8(60, config.unit);
  block.U32(61, config.logCount).U32(65, Raw(config.capacity));
  Limits(block, 69, 4, config);
  Words(block, 89, 4, config);
  return block.Frame(logger);
}

// Limits in hundredths (channel 1) and tenths (channels 2 and 3).
SimFrame GasRealLimits(const SimulatedLogger& logger, const SimConfig& config, std::size_t n) {
  SimBlock block(n);
  block.Head(logger, config).Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.unit);
  // The auxiliary interval sits between the log interval and the stop switch, a field the other
  // gas blocks do not have.
  block.U8(53, config.sampling).U32(54, config.logInterval).U32(58, config.auxInterval).U8(62, config.stopWhenFull);
  block.U32(63, config.logCount).U32(67, Raw(config.capacity)).U8(71, config.alarmEnabled);
  block.U8(72, config.gasSwitchA).U8(73, config.gasStartup);
  // Three channels take 16 bytes, 74-89, so the offsets follow at 90.
  Limits(block, 74, 3, config);
  Words(block, 90, 3, config);
  return block.Frame(logger);
}

// Fills everything after the long settings. The type picks the layout, so `type` must be the one
// the caller used to work out `s`.
void LarchLimits(SimBlock& block, std::uint8_t type, std::size_t s, const SimConfig& config) {
  if (type == 48) {
    for (std::size_t c = 0; c < 3; ++c) {
      block.U16(77 + 4 * c, Raw(config.high[c])).U16(79 + 4 * c, Raw(config.low[c]));
      // Offsets are one byte wide for this type, so just the low eight bits go out: 300 would be
      // sent as 44.
      block.U8(89 + c, static_cast<std::uint16_t>(config.offsets[c]));
    }
    return;
  }
  // Two channels take 12 bytes, so with `s` = 0 the next free position is 89.
  Limits(block, 77 + s, 2, config);
  if (type == 69) {
    Words(block, 89, 2, config);
    block.U16(93, Raw(config.high[2])).U16(95, Raw(config.low[2])).U16(97, Raw(config.high[3]));
    block.U16(99, Raw(config.low[3])).U16(101, static_cast<std::uint16_t>(config.offsets[2]));
    block.U16(103, static_cast<std::uint16_t>(config.offsets[3]));
    return;
  }
  // Both types put channel 3's limits at 89-92, where other types have offsets. Type 66 has its
  // three offsets after them, and type 8 sends none.
  if (type == 66 || type == 8) {
    block.U16(89, Raw(config.high[2])).U16(91, Raw(config.low[2]));
    if (type == 66) {
      for (std::size_t c = 0; c < 3; ++c) block.U16(93 + 2 * c, static_cast<std::uint16_t>(config.offsets[c]));
    }
    return;
  }
  Words(block, 89 + s, 2, config);
  // Type 76 has no shift, so its setting always comes straight after the two offsets in 89-92.
  if (type == 76) block.U16(93, static_cast<std::uint16_t>(config.larch76Setting));
}

}  // namespace

SimFrame SimGasBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::uint8_t type = SimDeviceType(logger, config);
  // These two groups must be picked by type before the length is looked at: types 133 and 134 also
  // reply with 101 bytes and would otherwise get the two-threshold layout.
  if (OneOf(type, {114, 115, 116})) return GasTemperature(logger, config, LengthOr(config, 102));
  if (OneOf(type, {133, 134})) return GasRealLimits(logger, config, LengthOr(config, 101));
  const bool twoThresholds = OneOf(type, {64, 65, 66, 70, 71, 72, 129});
  const std::size_t n = LengthOr(config, twoThresholds ? 101 : 100);
  // Here the length decides, so a replyLength of 101 gives any remaining type the two-threshold
  // layout.
  return n == 101 ? Gas101(logger, config, n) : Gas100(logger, config, n);
}

SimFrame SimBirchBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::size_t n = LengthOr(config, 98);
  // A replyLength of 100 switches Birch to the gas layout, which has no run mode or long settings.
  if (n == 100) return Gas100(logger, config, n);
  SimBlock block(n);
  block.Head(logger, config).Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.runMode);
  LongSettings(block, 0, config);
  Limits(block, 77, 2, config);
  Words(block, 89, 2, config);
  return block.Frame(logger);
}

SimFrame SimLarchBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::uint8_t type = SimDeviceType(logger, config);
  std::size_t usual = 100;
  // Types not named here keep 100 bytes. The type groups do not overlap, so the order of these
  // tests does not matter.
  if (type == 97) usual = 110;
  if (OneOf(type, {66, 69})) usual = 104;
  if (OneOf(type, {73, 74, 77})) usual = 98;
  const std::size_t n = LengthOr(config, usual);
  SimBlock block(n);
  block.Head(logger, config).Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.runMode);
  // Eight offsets fill 89-104, the end of a 110-byte frame's data. This layout goes by length,
  // whereas shorter replies are laid out by type.
  if (n == 110) {
    LongSettings(block, 0, config);
    Limits(block, 77, 2, config);
    Words(block, 89, 8, config);
    return block.Frame(logger);
  }
  const std::size_t s = OneOf(type, {107, 144}) ? 1 : 0;
  // Fills the gap that LongSettings leaves at 60 when its later fields are shifted.
  if (s != 0) block.U8(60, config.unit);
  LongSettings(block, s, config);
  LarchLimits(block, type, s, config);
  return block.Frame(logger);
}

}  // namespace tarvin
