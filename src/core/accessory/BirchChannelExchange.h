#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/state/AccessorySettings.h"

namespace tarvin {

struct LoggerState;

namespace BirchChannelCode {
inline constexpr std::uint8_t Read = 'i';
inline constexpr std::uint8_t ReadReply = 'j';
inline constexpr std::uint8_t Write = 'm';
inline constexpr std::uint8_t WriteReply = 'n';
}  // namespace BirchChannelCode

inline constexpr std::array<const char*, 2> BirchWorkModeNames{"COUNT", "RATE"};
using BirchUnits = std::array<std::string, 3>;

// What a Birch read reply holds.
struct BirchChannelRead {
  BirchChannelSetup setup;
  BirchUnits units;
};

std::vector<std::uint8_t> BirchChannelReadRequest(const LoggerState& state);  // 20 bytes
// 66 bytes: the LCD segments of units 1 and 2, the two current inputs, the
// work mode, the three units and the multiplier in ten-thousandths. Units must
// hold at most three characters (see CheckBirchUnits).
std::vector<std::uint8_t> BirchChannelWriteRequest(const LoggerState& state, const BirchChannelSetup& setup,
                                                   const BirchUnits& units);
// Nothing when the reply is short, refused or not a Birch channel reply.
std::optional<BirchChannelRead> DecodeBirchChannelReply(std::span<const std::uint8_t> reply);

// Refuses a unit symbol the LCD cannot show, or one holding a control byte.
Result<void> CheckBirchUnits(const BirchUnits& units);

// Stores a read or written setup: the units become the user unit texts, and
// channels of the user unit kinds show them at once.
void StoreBirchChannels(LoggerState& state, const BirchChannelSetup& setup, const BirchUnits& units);

}  // namespace tarvin
