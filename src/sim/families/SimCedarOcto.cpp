// The Cedar-Octo firmware.
#include "sim/families/SimFamilyRows.h"

namespace tarvin {
namespace {

using enum SimFieldType;

SimFrame CedarOctoBlock(const SimulatedLogger& logger, const SimConfig& config) {
  const std::uint8_t type = SimDeviceType(logger, config);
  // The type only suggests a length; the layout below follows the length actually returned.
  const std::size_t n = ReplyLengthOr(config, type == 81 ? 218 : (type == 50 ? 121 : 217));
  SimBlock block(n);
  block.Head(logger, config).Text(41, 8, config.model).Text(49, 5, config.firmware);
  // The 218-byte block has a unit byte at 54, which moves everything after it on by one: sampling
  // from 54 to 55, the first channel name from 84 to 85.
  const std::size_t shift = n == 218 ? 1 : 0;
  if (shift != 0) block.U8(54, config.unit);
  block.U8(54 + shift, config.sampling).Counts(55 + shift, config);
  // The short block has its offsets at 100 and carries no channel names.
  if (n == 121) return block.Offsets(100, 8, config).Frame(logger);
  block.Offsets(68 + shift, 8, config);
  for (std::size_t c = 0; c < 8; ++c) block.Text(84 + shift + 16 * c, 16, config.channelNames[c]);
  return block.Frame(logger);
}

void TakeCedarOctoWrite(const SimWrite& in, SimConfig& config) {
  config.name = in.Text(23, 24);
  // The 203-byte write has the unit at 48, so the later fields shift by one, as in the 218-byte
  // block.
  const std::size_t s = in.Size() == 203 ? 1 : 0;
  if (s != 0) config.unit = in.U8(48);
  config.sampling = in.U8(48 + s);
  config.logInterval = in.U32(49 + s);
  // The short write ends with its offsets, so the channel names in config stay as they were.
  if (in.Size() == 106) {
    in.Offsets(85, 8, config);
    return;
  }
  in.Offsets(53 + s, 8, config);
  for (std::size_t c = 0; c < 8; ++c) config.channelNames[c] = in.Text(69 + s + 16 * c, 16);
}

SimRecordFormat CedarOctoRecord(const SimLoggerModel& m) { return SimWillowGroupRecord(m.deviceType); }

// A short value per channel from 16.
SimRecordFormat CedarOctoSample(const SimLoggerModel& m) {
  std::vector<SimField> fields;
  // The cap of eight keeps the last value at bytes 30 and 31, ahead of the check byte at 32 of a
  // 37-byte frame.
  for (std::size_t ch = 0; ch < m.channelCount && ch < 8; ++ch) fields.push_back({16 + 2 * ch, U16, 10, ch});
  return {37, fields};
}

}  // namespace

SimFamily SimCedarOctoRow() {
  return {.family = Family::CedarOcto,
          .configBlock = CedarOctoBlock,
          .takeWrite = TakeCedarOctoWrite,
          .logRecord = CedarOctoRecord,
          .sample = CedarOctoSample,
          .acknowledgesEmptyDownload = true};
}

}  // namespace tarvin
