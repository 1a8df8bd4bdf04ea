// The gas loggers' firmware. Limits and offsets are the whole numbers the
// logger stores; the capacity is sent as the block carries it.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

using enum SimFieldType;

// Keeps the bit pattern of a negative number: -1 becomes FFFFFFFF.
std::uint32_t Raw(std::int32_t value) { return static_cast<std::uint32_t>(value); }

// Two thresholds only: channel 1's upper limit and one value for the rest.
SimFrame Gas101(const SimulatedLogger& logger, const SimConfig& config, std::size_t n) {
  const std::uint8_t type = SimDeviceType(logger, config);
  // Types 70 to 72 have a six-character model, which puts the firmware text at 47 instead of 49.
  // The numeric fields after it move back by only one byte, so sampling is at 53 and byte 52 stays
  // unset.
  const std::size_t s = OneOf(type, {70, 71, 72}) ? 1 : 0;
  SimBlock block(n);
  block.Head(logger, config).Text(41, s != 0 ? 6 : 8, config.model).Text(49 - 2 * s, 5, config.firmware);
  block.U8(54 - s, config.sampling).U32(55 - s, config.logInterval).U32(59 - s, config.logCount);
  block.U32(63 - s, Raw(config.capacity)).U8(67 - s, config.manualLogs);
  block.U32(68 - s, Raw(config.high[0])).U32(72 - s, Raw(config.low[0]));
  block.Offsets(s != 0 ? 91 : 88, s != 0 ? 5 : 4, config);
  return block.Frame(logger);
}

// Alarm switch and unit stand between the interval and the log count, which moves the count to 61
// and the capacity to 65.
SimFrame GasTemperature(const SimulatedLogger& logger, const SimConfig& config, std::size_t n) {
  SimBlock block(n);
  block.Head(logger, config).Text(41, 8, config.model).Text(49, 5, config.firmware);
  block.U8(54, config.sampling).U32(55, config.logInterval).U8(59, config.alarmEnabled).U8(60, config.unit);
  block.U32(61, config.logCount).U32(65, Raw(config.capacity));
  block.Limits(69, 4, config).Offsets(89, 4, config);
  return block.Frame(logger);
}

// Limits in hundredths (channel 1) and tenths (channels 2 and 3).
SimFrame GasRealLimits(const SimulatedLogger& logger, const SimConfig& config, std::size_t n) {
  // The one gas layout here with the unit ahead of sampling and with a second interval, at 58.
  SimBlock block(n);
  block.Head(logger, config).Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.unit);
  block.U8(53, config.sampling).U32(54, config.logInterval).U32(58, config.auxInterval).U8(62, config.stopWhenFull);
  block.U32(63, config.logCount).U32(67, Raw(config.capacity)).U8(71, config.alarmEnabled);
  block.U8(72, config.gasSwitchA).U8(73, config.gasStartup);
  block.Limits(74, 3, config).Offsets(90, 3, config);
  return block.Frame(logger);
}

SimFrame GasBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::uint8_t type = SimDeviceType(logger, config);
  // These two groups have layouts of their own and must be picked out first; for the remaining
  // types the block length chooses the layout.
  if (OneOf(type, {114, 115, 116})) return GasTemperature(logger, config, ReplyLengthOr(config, 102));
  if (OneOf(type, {133, 134})) return GasRealLimits(logger, config, ReplyLengthOr(config, 101));
  const bool twoThresholds = OneOf(type, {64, 65, 66, 70, 71, 72, 129});
  const std::size_t n = ReplyLengthOr(config, twoThresholds ? 101 : 100);
  // The length decides here, not the type, so a type that usually sends 100 bytes gets the
  // two-threshold layout if 101 is returned.
  return n == 101 ? Gas101(logger, config, n) : SimGas100Block(logger, config, n);
}

void TakeGasWrite(const SimWrite& in, SimConfig& config) {
  // The layout follows the type byte inside the write, not the logger's model.
  const unsigned type = in.U8(47);
  config.name = in.Text(23, 24);
  if (OneOf(type, {133, 134})) {
    config.unit = in.U8(48);
    config.sampling = in.U8(49);
    config.logInterval = in.U32(50);
    config.auxInterval = in.U32(54);
    config.stopWhenFull = in.U8(58);
    config.alarmEnabled = in.U8(59);
    config.gasSwitchA = in.U8(60);
    config.gasStartup = in.U8(61);
    // Upper and lower limits alternate, four bytes per channel: 62 and 64, 66 and 68, 70 and 72.
    // The offsets follow at 74.
    for (std::size_t c = 0; c < 3; ++c) {
      config.high[c] = in.S16(62 + 4 * c);
      config.low[c] = in.S16(64 + 4 * c);
    }
    in.Offsets(74, 3, config);
    return;
  }
  in.TimedHead(config);
  if (OneOf(type, {102, 103})) {
    // Four switches share one byte, lowest bit first. A value of 13 turns on the alarm, switch A
    // and stop-when-full and leaves switch B off; SimGas100Block packs them back in the same
    // order.
    const std::uint8_t flags = in.U8(53);
    config.alarmEnabled = flags & 1;
    config.gasSwitchB = (flags >> 1) & 1;
    config.gasSwitchA = (flags >> 2) & 1;
    config.stopWhenFull = (flags >> 3) & 1;
    in.Limits(54, 4, config);
    in.Offsets(74, 4, config);
  } else if (OneOf(type, {114, 115, 116})) {
    config.alarmEnabled = in.U8(53);
    config.unit = in.U8(54);
    in.Limits(55, 4, config);
    in.Offsets(75, 4, config);
  } else if (OneOf(type, {70, 71, 72})) {
    // Its block carries channel 1's upper limit and one more threshold.
    config.high[0] = in.S16(53);
    // The low limit of channel 1 doubles as the store for the second threshold, which Gas101 sends
    // from there.
    config.low[0] = in.S16(55);
    in.Offsets(73, 5, config);
  } else {
    in.Limits(53, 4, config);
    // The 101-byte block of these types carries the two thresholds in tenths.
    if (OneOf(type, {64, 65, 66, 129})) {
      // Has to follow the reading of the limits: a written 25 is kept as 250, and Gas101 sends
      // that number unchanged.
      config.high[0] *= 10;
      config.low[0] *= 10;
    }
    // The 86-byte write carries four offsets after the limits.
    if (in.Size() == 86) in.Offsets(73, 4, config);
  }
}

// The gas meters (70..72) stream Larch records after the log query.
bool IsGasMeter(std::uint16_t type) { return type >= 70 && type <= 72; }

SimRecordFormat GasRecord(const SimLoggerModel& m) {
  // Meters stream Larch records, so they must leave before the switch, whose default would give
  // them a record without values.
  if (IsGasMeter(m.deviceType)) return SimLarchRecord(m);
  switch (m.deviceType) {
    case 57:
    case 98:
    case 101:
    case 129: return {20, SimFieldRun(S32, 10000, {4, 8, 12, 16})};
    case 64:
    case 65:
    case 66:
    // Same 20 bytes as the group above, but with three values; bytes 16 to 19 belong to no field.
    case 128: return {20, SimFieldRun(S32, 10000, {4, 8, 12})};
    case 102:
    case 103: return {8, SimFieldRun(S16, 10, {4, 6})};
    // Floats are stored as they are, hence the scale of 1.
    case 104: return {20, SimFieldRun(F32, 1, {4, 8, 12})};
    case 114:
    case 115:
    // The third value is in hundredths, the first two in tenths: 1.25 is stored as 125. No field
    // uses bytes 10 to 17.
    case 116: return {18, {{4, S16, 10, 0}, {6, S16, 10, 1}, {8, S16, 100, 2}}};
    default: return {4, {}};
  }
}

// The meters keep their values at different places, and sensor order need not follow byte order:
// type 71 has sensor 0 at 20 but sensor 1 at 16. Types not listed get a frame of full length
// without values.
SimRecordFormat GasSample(const SimLoggerModel& m) {
  switch (m.deviceType) {
    case 64:
    case 129: return {37, SimFieldRun(S32, 10000, {16, 20, 24})};
    case 70: return {37, {{20, U16, 1000, 0}, {22, U16, 1000, 1}, {24, U16, 1, 2}}};
    case 71: return {37, {{20, U16, 1000, 0}, {16, U16, 10, 1}, {18, U16, 10, 2}}};
    case 72: return {37, {{22, U16, 1000, 0}, {16, U16, 10, 1}, {18, U16, 10, 2}}};
    default: return {37, {}};
  }
}

}  // namespace

SimFrame SimGas100Block(const SimulatedLogger& logger, const SimConfig& config, std::size_t n) {
  const std::uint8_t type = SimDeviceType(logger, config);
  // Types 102 and 103 have a switch byte at 59, which moves the log count and all that follows on
  // by one.
  const std::size_t s = OneOf(type, {102, 103}) ? 1 : 0;
  SimBlock block(n);
  block.Head(logger, config).Text(41, 8, config.model).Text(49, 5, config.firmware);
  block.U8(54, config.sampling).U32(55, config.logInterval);
  if (s != 0) {
    // Each switch must be 0 or 1, or it would spill into its neighbour's bit. Stop-when-full,
    // switch A and the alarm together give 8 + 4 + 1 = 13.
    block.U8(59, config.stopWhenFull * 8u + config.gasSwitchA * 4u + config.gasSwitchB * 2u + config.alarmEnabled);
  }
  block.U32(59 + s, config.logCount).U32(63 + s, Raw(config.capacity));
  block.Limits(67 + s, 4, config).Offsets(87 + s, 4, config);
  return block.Frame(logger);
}

SimFamily SimGasRow() {
  // With IsGasMeter as the test, 'Y' asks types 70 to 72 whether logs are held, while for other
  // gas loggers the built-in answer counts it as a delete.
  return {.family = Family::Gas,
          .configBlock = GasBlock,
          .takeWrite = TakeGasWrite,
          .logRecord = GasRecord,
          .sample = GasSample,
          .acknowledgesEmptyDownload = true,
          .answersLogQuery = IsGasMeter};
}

}  // namespace tarvin
