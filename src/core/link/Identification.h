#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/state/LoggerFamily.h"

namespace tarvin {

struct LoggerState;

inline constexpr std::size_t MinIdentReplyLength = 20;
inline constexpr std::uint8_t IdentRequestCode = 'Q';
inline constexpr std::uint8_t IdentReplyCode = 'R';

// What an identification reply amounted to.
enum class IdentOutcome {
  TooShort,     // under 20 bytes: no logger answered
  BadChecksum,  // "CRC is invalid!"
  WrongLength,  // "Failed to connect to the logger."
  Refused,      // 'R' with a status other than 1
  Identified,   // 'R', status 1: identity and channel layout applied
  Unconfirmed,  // not 'R': connected with the family of the length, layout unchanged
};

// The family a reply of this length stands for, before the type is known.
std::optional<Family> FamilyOfReplyLength(std::size_t n);

// One row of the device-type table.
inline constexpr std::int8_t DecimalsKept = -1;
enum class DewPointCondition : std::uint8_t { Any, On, Off };

struct DeviceTypeRow {
  std::array<std::uint8_t, 7> types{};
  std::uint8_t typeCount = 0;
  std::uint8_t replyLength = 0;  // 0 = any length
  DewPointCondition dewPoint = DewPointCondition::Any;
  Family family = Family::None;  // None = the family chosen by the length stays
  std::uint8_t channels = 1;
  std::array<std::uint8_t, 8> kinds{};
  std::array<std::int8_t, 8> decimals{};
};

// The row for a type code and reply length (the fallback row when none matches).
const DeviceTypeRow& FindDeviceTypeRow(std::uint8_t type, std::size_t replyLength, bool showDewPoint);

// Applies an identification reply to the state: LoggerFamily, IdentReplyLength,
// and for an accepted 'R' reply SerialNumber, DeviceTypeCode, the channel
// layout and units, alarm limits (51 bytes), ChannelShown, FirstConnectPending.
IdentOutcome ApplyIdentification(LoggerState& state, const std::uint8_t* reply, std::size_t n);

}  // namespace tarvin
