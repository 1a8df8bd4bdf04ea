// The Willow group's firmware: Willow, WillowB, WillowC and WillowD.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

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

}  // namespace

SimFamily SimWillowRow() {
  return {.family = Family::Willow, .configBlock = WillowBlock, .takeWrite = TakeWillowWrite};
}

SimFamily SimWillowBRow() {
  return {.family = Family::WillowB, .configBlock = WillowBBlock, .takeWrite = TakeWillowWrite};
}

// Its firmware answers no configuration read.
SimFamily SimWillowCRow() { return {.family = Family::WillowC}; }

SimFamily SimWillowDRow() {
  return {.family = Family::WillowD, .configBlock = WillowDBlock, .takeWrite = TakeWillowWrite};
}

}  // namespace tarvin
