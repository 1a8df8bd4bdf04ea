#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tarvin {

struct LoggerState;

namespace Co2CalibrationCode {
inline constexpr std::uint8_t Read = 0x10;
inline constexpr std::uint8_t ReadReply = 0x11;
inline constexpr std::uint8_t Write = 0x12;
inline constexpr std::uint8_t WriteReply = 0x13;
}  // namespace Co2CalibrationCode

// The calibration value is the CO2 concentration, in ppm, the sensor is
// taken to see. Its sensor measures up to 5000 ppm, and no air it is
// calibrated in holds less than 300 (open air holds about 420): a value
// outside would skew every later reading.
inline constexpr std::int64_t Co2CalibrationLowestPpm = 300;
inline constexpr std::int64_t Co2CalibrationHighestPpm = 5000;
// The message refusing a value outside that range; empty when it fits.
std::string Co2CalibrationProblem(std::int64_t ppm);

std::vector<std::uint8_t> Co2CalibrationReadRequest(const LoggerState& state);  // 21 bytes
std::vector<std::uint8_t> Co2CalibrationWriteRequest(const LoggerState& state, std::uint16_t value);  // 39 bytes
// The value of a read reply; nothing when the reply is too short to hold it.
std::optional<std::uint16_t> DecodeCo2CalibrationReply(std::span<const std::uint8_t> reply);

}  // namespace tarvin
