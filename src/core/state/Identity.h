#pragma once
#include <array>
#include <cstdint>

#include "core/state/LoggerFamily.h"

namespace tarvin {

// Who the logger (or record file) in view is.
struct Identity {
  // At most 24 bytes of text, zero filled; 0xFF bytes stand for unset characters.
  std::array<char, 25> LoggerName{};
  std::uint16_t DeviceTypeCode = 0;
  std::array<char, 8> ModelText{};
  // Ten ASCII bytes, no terminator.
  std::array<char, 10> SerialNumber{};
  std::array<char, 5> FirmwareText{};
  Family LoggerFamily = Family::None;
  std::int32_t IdentReplyLength = 0;
};

}  // namespace tarvin
