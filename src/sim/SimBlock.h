#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "sim/SimConfig.h"
#include "sim/SimulatedLogger.h"

namespace tarvin {

// Writes the fields of a reply being built by frame position; a field past
// the reply's end is dropped. Besides single fields it writes the groups of
// configuration fields that several firmwares lay out alike.
class SimBlock {
 public:
  explicit SimBlock(std::size_t length) : data_(length > 20 ? length - 20 : 0, 0) {}
  SimBlock& U8(std::size_t pos, std::uint32_t value);
  SimBlock& U16(std::size_t pos, std::uint32_t value);
  SimBlock& U32(std::size_t pos, std::uint32_t value);
  SimBlock& Text(std::size_t pos, std::size_t width, const std::string& text);
  // Name 16-39 and type 40, which every configuration block starts with.
  SimBlock& Head(const SimulatedLogger& logger, const SimConfig& config);
  // The first `count` channels' offsets, 16 bits each.
  SimBlock& Offsets(std::size_t pos, std::size_t count, const SimConfig& config);
  // Interval, stored logs and capacity, four bytes each.
  SimBlock& Counts(std::size_t pos, const SimConfig& config);
  // Channel 1's limits as 32-bit values, then 16-bit pairs up to `channels`.
  SimBlock& Limits(std::size_t pos, std::size_t channels, const SimConfig& config);
  // The long block's settings from 53 on: battery, sampling, interval,
  // download mode, then the start, storage and switch bytes shifted by `s`.
  SimBlock& LongSettings(std::size_t s, const SimConfig& config);
  SimFrame Frame(const SimulatedLogger& logger, std::uint8_t code = 'T') const { return logger.MakeFrame(code, data_); }

 private:
  std::vector<std::uint8_t> data_;  // frame positions 15 ..
};

// Reads the fields of a received configuration write by frame position;
// outside it they read as 0. Each group it takes goes into the configuration
// in the units the logger's own block carries it.
class SimWrite {
 public:
  explicit SimWrite(const SimFrame& frame) : frame_(frame) {}
  std::size_t Size() const { return frame_.size(); }
  std::uint8_t U8(std::size_t pos) const { return pos < frame_.size() ? frame_[pos] : 0; }
  std::int16_t S16(std::size_t pos) const { return static_cast<std::int16_t>(U8(pos) | (U8(pos + 1) << 8)); }
  std::uint32_t U32(std::size_t pos) const {
    return static_cast<std::uint32_t>(S16(pos) & 0xFFFF) | (static_cast<std::uint32_t>(S16(pos + 2) & 0xFFFF) << 16);
  }
  std::int32_t S32(std::size_t pos) const { return static_cast<std::int32_t>(U32(pos)); }
  // Up to `width` characters, ending at the first zero.
  std::string Text(std::size_t pos, std::size_t width) const;
  // Channel 1's limits as 32-bit values, then 16-bit pairs up to `channels`.
  void Limits(std::size_t pos, std::size_t channels, SimConfig& config) const;
  void Offsets(std::size_t pos, std::size_t count, SimConfig& config) const;
  // 16-22 time, 23-46 name, 47 type, 48 sampling, 49-52 interval.
  void TimedHead(SimConfig& config) const;
  // The long block's settings from 53 on, shifted by `s` after the download mode.
  void LongSettings(std::size_t s, SimConfig& config) const;

 private:
  const SimFrame& frame_;
};

// The length of the 'T' reply: the configuration's own, or the firmware's usual one.
std::size_t ReplyLengthOr(const SimConfig& config, std::size_t usual);

bool OneOf(unsigned value, std::initializer_list<unsigned> values);

}  // namespace tarvin
