// Configuration blocks of the Willow, Juniper, Rowan, Alder and Cedar-Octo
// loggers, laid out as their firmware sends them.
#include "sim/SimConfig.h"

namespace tarvin {
namespace {

// The cast keeps the two's complement bits, so an offset of -5 goes out as FB FF.
void Offsets(SimBlock& block, std::size_t pos, std::size_t count, const SimConfig& config) {
  for (std::size_t c = 0; c < count; ++c) block.U16(pos + 2 * c, static_cast<std::uint16_t>(config.offsets[c]));
}

// Counts: interval, stored logs and capacity, four bytes each from pos.
void Counts(SimBlock& block, std::size_t pos, const SimConfig& config) {
  // Takes 12 bytes: from 53 the interval is at 53-56, the stored logs at 57-60 and the capacity at
  // 61-64, so the next field starts at 65.
  block.U32(pos, config.logInterval).U32(pos + 4, config.logCount).U32(pos + 8, static_cast<std::uint32_t>(config.capacity));
}

// The result sizes the reply and, where a block branches on its length, also selects the layout,
// so replyLength can bring out a layout the logger would not send by default.
std::size_t LengthOr(const SimConfig& config, std::size_t usual) {
  return config.replyLength != 0 ? config.replyLength : usual;
}

}  // namespace

SimFrame SimWillowBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::size_t n = LengthOr(config, logger.GetFamily() == Family::WillowB ? 99 : 101);
  SimBlock block(n);
  block.Head(logger, config);
  // Length 99 has its own layout; any other length gets the 101-byte one, cut or zero-filled to
  // fit.
  if (n == 99) {
    block.Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.sampling);
    Counts(block, 53, config);
    block.U8(65, config.manualLogs);
    // Willow's usual length is 101, so it comes here only when replyLength is set to 99.
    if (logger.GetFamily() == Family::Willow) {
      // Channel 1's limits are 32-bit in this firmware.
      block.U32(66, static_cast<std::uint32_t>(config.high[0])).U32(70, static_cast<std::uint32_t>(config.low[0]));
      // Channel 1 fills 66-73, so channels 2 to 4 follow as 16-bit pairs in 74-85; channel 4 has
      // its high limit at 82 and its low limit at 84.
      for (std::size_t c = 1; c < 4; ++c) {
        block.U16(74 + (c - 1) * 4, static_cast<std::uint32_t>(config.high[c]));
        block.U16(76 + (c - 1) * 4, static_cast<std::uint32_t>(config.low[c]));
      }
      Offsets(block, 86, 4, config);
    } else {
      // With channel 1 also 16 bits wide the limits end at 81, and the offsets start at 82 instead
      // of 86.
      for (std::size_t c = 0; c < 4; ++c) {
        block.U16(66 + c * 4, static_cast<std::uint32_t>(config.high[c]));
        block.U16(68 + c * 4, static_cast<std::uint32_t>(config.low[c]));
      }
      Offsets(block, 82, 4, config);
    }
    return block.Frame(logger);
  }
  block.Text(41, 8, config.model).Text(49, 5, config.firmware).U8(54, config.sampling);
  Counts(block, 55, config);
  block.U8(67, config.manualLogs);
  // This layout sends limits for channel 1 alone; those of the other channels stay in the
  // configuration and do not show in the reply.
  block.U32(68, static_cast<std::uint32_t>(config.high[0])).U32(72, static_cast<std::uint32_t>(config.low[0]));
  // Four offsets take 8 bytes: 84-91 for type 50, otherwise 88-95, where 95 is the last data byte
  // of a 101-byte frame.
  Offsets(block, SimDeviceType(logger, config) == 50 ? 84 : 88, 4, config);
  return block.Frame(logger);
}

SimFrame SimJuniperBlock(const SimulatedLogger& logger, const SimConfig& config) {
  SimBlock block(LengthOr(config, 79));
  block.Head(logger, config).Text(41, 6, config.model).Text(47, 5, config.firmware).U8(52, config.sampling);
  Counts(block, 53, config);
  Offsets(block, 65, 1, config);
  // The start parameter at 70-73 ends the data of the usual 79-byte frame: 79 - 20 = 59 bytes,
  // counted from 15.
  block.U8(67, config.fireRate).U8(68, config.unit).U8(69, config.startMode).U32(70, config.startParameter);
  return block.Frame(logger);
}

// Carries no firmware, sampling or unit, so the counts follow the model at 47 and just the first
// offset is sent.
SimFrame SimRowanBlock(const SimulatedLogger& logger, const SimConfig& config) {
  SimBlock block(LengthOr(config, 71));
  block.Head(logger, config).Text(41, 6, config.model);
  Counts(block, 47, config);
  Offsets(block, 59, 1, config);
  return block.Frame(logger);
}

SimFrame SimAlderBlock(const SimulatedLogger& logger, const SimConfig& config) {
  // The usual length depends on the logger's own model, not on config.deviceType: overriding the
  // type changes byte 40 but not the layout.
  const SimulatedLogger::Model& model = logger.GetModel();
  std::size_t usual = 71;
  if (logger.GetFamily() == Family::AlderB) {
    usual = 74;
  } else if (model.identLength == 47 && model.deviceType == 2) {
    usual = 72;
  } else if (model.identLength == 47 && model.deviceType == 13) {
    usual = 101;
  } else if (model.identLength == 22 && model.deviceType == 2) {
    usual = 64;
  }
  const std::size_t n = LengthOr(config, usual);
  SimBlock block(n);
  block.Head(logger, config);
  // Switches on the length rather than the type, so a replyLength picks the layout too. No model
  // has 100 as its usual length here; it takes an override.
  switch (n) {
    case 72:
    case 101:  // the blocks that carry the sampling interval at 47
      // The sampling byte at 47 moves the counts to 48, one later than in the 71-byte block.
      block.Text(41, 6, config.model).U8(47, config.sampling);
      Counts(block, 48, config);
      Offsets(block, 60, 3, config);
      block.U8(66, config.unit);
      // A 72-byte frame's data ends with the unit at 66, so there is room for the start fields
      // only in the longer one.
      if (n == 101) block.U8(67, config.startMode).U32(68, config.startParameter);
      break;
    case 74:  // AlderB: eight model characters and its own positions
      block.Text(41, 8, config.model).U8(49, config.sampling);
      Counts(block, 50, config);
      Offsets(block, 62, 3, config);
      block.U8(68, config.unit);
      break;
    case 64:
      // The data of a 64-byte frame ends at 58 with the capacity, leaving no place for offsets or
      // unit.
      block.Text(41, 6, config.model);
      Counts(block, 47, config);
      break;
    default:  // 71 and 100
      block.Text(41, 6, config.model);
      Counts(block, 47, config);
      Offsets(block, 59, 3, config);
      block.U8(65, config.unit);
      if (n == 100) block.U8(66, config.startMode).U32(67, config.startParameter);
      break;
  }
  return block.Frame(logger);
}

SimFrame SimCedarOctoBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::uint8_t type = SimDeviceType(logger, config);
  const std::size_t n = LengthOr(config, type == 81 ? 218 : (type == 50 ? 121 : 217));
  SimBlock block(n);
  block.Head(logger, config).Text(41, 8, config.model).Text(49, 5, config.firmware);
  // Length 218 has the unit at 54, which pushes all later fields back by one. The shift follows
  // the length, so the fields stay consistent when replyLength overrides the type's choice.
  const std::size_t shift = n == 218 ? 1 : 0;
  if (shift != 0) block.U8(54, config.unit);
  block.U8(54 + shift, config.sampling);
  Counts(block, 55 + shift, config);
  // The short block leaves 67-99 zero, puts the offsets at 100-115 and carries no channel names.
  if (n == 121) {
    Offsets(block, 100, 8, config);
    return block.Frame(logger);
  }
  Offsets(block, 68 + shift, 8, config);
  // Channel 8's name starts at 84 + 112 = 196 and ends at 211, the last data byte of a 217-byte
  // frame; with the shift both move by one.
  for (std::size_t c = 0; c < 8; ++c) block.Text(84 + shift + 16 * c, 16, config.channelNames[c]);
  return block.Frame(logger);
}

}  // namespace tarvin
