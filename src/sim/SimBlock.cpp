/*
 * Builds and reads the data of simulated frames by frame position, so callers use the offsets of
 * the whole frame. SimBlock writes settings from a SimConfig into a reply, and SimWrite takes them
 * out of a request. SimBlock's writers all come down to U8, which holds the bounds check, and
 * return the block so that calls can be chained.
 */
#include "sim/SimBlock.h"

namespace tarvin {
namespace {

constexpr std::size_t kFirstDataPosition = 15;

std::uint32_t Raw(std::int32_t value) { return static_cast<std::uint32_t>(value); }

}  // namespace

SimBlock& SimBlock::U8(std::size_t pos, std::uint32_t value) {
  // The first test keeps the subtraction from wrapping. A position outside the data is dropped
  // silently, so a field too long for the block loses its tail.
  if (pos >= kFirstDataPosition && pos - kFirstDataPosition < data_.size()) {
    data_[pos - kFirstDataPosition] = static_cast<std::uint8_t>(value & 0xFF);
  }
  return *this;
}

// Low byte first, and U8 masks the rest away: 0x1234 is stored as 0x34, then 0x12.
SimBlock& SimBlock::U16(std::size_t pos, std::uint32_t value) { return U8(pos, value).U8(pos + 1, value >> 8); }

SimBlock& SimBlock::U32(std::size_t pos, std::uint32_t value) { return U16(pos, value).U16(pos + 2, value >> 16); }

// The rest of the field is zeroed; a text that fills it has no terminating zero, and a longer one
// is cut.
SimBlock& SimBlock::Text(std::size_t pos, std::size_t width, const std::string& text) {
  for (std::size_t i = 0; i < width; ++i) U8(pos + i, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
  return *this;
}

SimBlock& SimBlock::Head(const SimulatedLogger& logger, const SimConfig& config) {
  return Text(16, 24, config.name).U8(40, SimDeviceType(logger, config));
}

SimBlock& SimBlock::Offsets(std::size_t pos, std::size_t count, const SimConfig& config) {
  for (std::size_t c = 0; c < count; ++c) U16(pos + 2 * c, static_cast<std::uint16_t>(config.offsets[c]));
  return *this;
}

SimBlock& SimBlock::Counts(std::size_t pos, const SimConfig& config) {
  return U32(pos, config.logInterval).U32(pos + 4, config.logCount).U32(pos + 8, Raw(config.capacity));
}

SimBlock& SimBlock::Limits(std::size_t pos, std::size_t channels, const SimConfig& config) {
  U32(pos, Raw(config.high[0])).U32(pos + 4, Raw(config.low[0]));
  // Channel 0 has 32-bit limits in the first eight bytes, the others 16-bit ones: index 1 goes to
  // pos + 8 and pos + 10. SimWrite::Limits relies on the same positions.
  for (std::size_t c = 1; c < channels; ++c) U16(pos + 4 + 4 * c, Raw(config.high[c])).U16(pos + 6 + 4 * c, Raw(config.low[c]));
  return *this;
}

SimBlock& SimBlock::LongSettings(std::size_t s, const SimConfig& config) {
  U8(53, config.batteryLow).U8(54, config.sampling).U32(55, config.logInterval);
  // The fields up to 59 stay put and everything from 60 on moves by `s`.
  U8(59, config.deleteAfterDownload).U8(60 + s, config.delayedStart).U8(61 + s, config.stopWhenFull);
  U32(62 + s, config.startDelay).U32(66 + s, config.logCount).U32(70 + s, Raw(config.capacity));
  return U8(74 + s, config.alarmEnabled).U8(75 + s, config.displayOff).U8(76 + s, config.powerSaving);
}

std::string SimWrite::Text(std::size_t pos, std::size_t width) const {
  std::string text;
  for (std::size_t i = 0; i < width && U8(pos + i) != 0; ++i) text.push_back(static_cast<char>(U8(pos + i)));
  return text;
}

void SimWrite::Limits(std::size_t pos, std::size_t channels, SimConfig& config) const {
  config.high[0] = S32(pos);
  config.low[0] = S32(pos + 4);
  for (std::size_t c = 1; c < channels; ++c) {
    config.high[c] = S16(pos + 4 + 4 * c);
    config.low[c] = S16(pos + 6 + 4 * c);
  }
}

void SimWrite::Offsets(std::size_t pos, std::size_t count, SimConfig& config) const {
  for (std::size_t c = 0; c < count; ++c) config.offsets[c] = S16(pos + 2 * c);
}

void SimWrite::TimedHead(SimConfig& config) const {
  config.name = Text(23, 24);
  config.sampling = U8(48);
  config.logInterval = U32(49);
}

// A write has its own layout: only position 53 is fixed here. Sampling and interval come through
// TimedHead, and the log count and capacity are left as they were.
void SimWrite::LongSettings(std::size_t s, SimConfig& config) const {
  config.deleteAfterDownload = U8(53);
  config.delayedStart = U8(54 + s);
  config.stopWhenFull = U8(55 + s);
  config.startDelay = U32(56 + s);
  config.alarmEnabled = U8(60 + s);
  config.displayOff = U8(61 + s);
  config.powerSaving = U8(62 + s);
}

// A configured length of 0 means no override.
std::size_t ReplyLengthOr(const SimConfig& config, std::size_t usual) {
  return config.replyLength != 0 ? config.replyLength : usual;
}

bool OneOf(unsigned value, std::initializer_list<unsigned> values) {
  for (unsigned v : values) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace tarvin
