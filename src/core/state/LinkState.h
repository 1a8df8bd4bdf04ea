#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/state/Limits.h"

namespace tarvin {

enum DeviceRunState : std::uint8_t {
  RunStateUnknown = 0,
  RunStateLogging = 1,
  RunStateStandby = 2,
  RunStateStopped = 3,
  RunStateRealtime = 4,
};

struct LinkState {
  // Kept for the settings record; on Linux the port itself is PortPath.
  std::int32_t PortNumber = 0;
  std::string PortPath;
  std::int32_t BaudRate = 0;
  std::array<std::uint8_t, FrameBufferSize> RxFrame{};
  std::int32_t RxLength = 0;
  std::array<std::uint8_t, FrameBufferSize> TxFrame{};
  std::int32_t TxLength = 0;
  std::uint8_t ExpectedReply = 0;
  std::uint8_t DeviceState = RunStateUnknown;
  // The mode the last Log, Standby or Stop request asked for.
  std::uint8_t LastModeSent = 0;
  // The two bytes after 'r' 0x01 of the guarded delete, fixed by the
  // firmware; kept in the small settings text file.
  std::array<std::uint8_t, 2> DeleteGuardWord{0x5A, 0xA5};
};

}  // namespace tarvin
