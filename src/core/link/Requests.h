#pragma once
#include <cstdint>

#include "core/base/LocalTime.h"

namespace tarvin {

struct LoggerState;

// Command bytes of the requests; a reply carries the request's code + 1.
namespace RequestCode {
inline constexpr std::uint8_t Identify = 'Q';
inline constexpr std::uint8_t ReadConfig = 'S';
inline constexpr std::uint8_t WriteConfig = 'U';
inline constexpr std::uint8_t Download = 'W';  // Larch with one parameter: set the logging mode
inline constexpr std::uint8_t DeleteAuto = 'Y';  // Larch, Birch, Gas 70..72: ask whether logs exist
inline constexpr std::uint8_t ManualDownload = '[';  // with 0x01 and a time: set the clock
inline constexpr std::uint8_t ManualDelete = ']';    // with 0x01: start the stream transfer
inline constexpr std::uint8_t RefreshIntervalRead = '_';
inline constexpr std::uint8_t UnitRead = 0x60;
inline constexpr std::uint8_t UnitWrite = 0x62;
inline constexpr std::uint8_t Realtime = 'g';
inline constexpr std::uint8_t DeleteAll = 'r';
inline constexpr std::uint8_t FactoryReset = 0x99;
}  // namespace RequestCode

inline constexpr std::uint8_t ReplyTo(std::uint8_t request) { return static_cast<std::uint8_t>(request + 1); }

// Modes of the Larch mode request.
enum class LoggerMode : std::uint8_t { Log = 1, Standby = 2, Stop = 3 };

// Request builders: each fills TxFrame/TxLength with the logger's serial
// number. Timers, RetryCount and ExpectedReply are set by the operation that
// sends them.
void BuildDownloadRequest(LoggerState& state);                    // 'W', 20 bytes
void BuildModeRequest(LoggerState& state, LoggerMode mode);       // 'W' mode, 21 bytes
void BuildLogQueryRequest(LoggerState& state);                    // 'Y', 20 bytes
void BuildDeleteAutoRequest(LoggerState& state);                  // 'Y', 20 bytes
void BuildManualDownloadRequest(LoggerState& state);              // '[', 20 bytes
void BuildManualDeleteRequest(LoggerState& state);                // ']', 20 bytes
void BuildStreamStartRequest(LoggerState& state);                 // ']' 0x01, 21 bytes
void BuildDeleteAllRequest(LoggerState& state);                   // 'r', 20 bytes
void BuildGuardedDeleteAllRequest(LoggerState& state);  // 'r' 0x01 DeleteGuardWord, 23 bytes
void BuildRealtimeRequest(LoggerState& state);                    // 'g', 20 bytes
void BuildTimeSetRequest(LoggerState& state, const LocalTime& now);  // '[' 0x01 + 7 BCD bytes, 28 bytes
void BuildFactoryResetRequest(LoggerState& state);                // zero serial, 0x99, 20 bytes
void BuildRefreshIntervalReadRequest(LoggerState& state);         // '_', 20 bytes
void BuildUnitReadRequest(LoggerState& state);                    // 0x60, 20 bytes
void BuildUnitWriteRequest(LoggerState& state, std::uint8_t unit);  // 0x62 unit, 21 bytes

// Two BCD digits of a value 0..99.
inline constexpr std::uint8_t ToBcd(std::int32_t value) {
  return static_cast<std::uint8_t>(value + 6 * (value / 10));
}

}  // namespace tarvin
