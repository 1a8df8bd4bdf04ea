#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimulatedLogger.h"

namespace tarvin {

// What a simulated logger keeps as its configuration, in the logger's own
// units (offsets and limits as the whole numbers it stores), and every
// configuration write it received.
struct SimConfig {
  std::string name = "Simulated";
  // 0: the identification's type.
  std::uint8_t deviceType = 0;
  std::string model = "SIM-01";
  std::string firmware = "V1.00";
  std::uint8_t sampling = 10;
  std::uint32_t logInterval = 60;
  std::uint32_t logCount = 0;
  // As the block carries it (some families send it multiplied).
  std::int32_t capacity = 16000;
  std::uint8_t manualLogs = 0;
  std::array<std::int32_t, 8> high{};
  std::array<std::int32_t, 8> low{};
  // Tenths of the channel unit (hundredths for Willow type 54).
  std::array<std::int16_t, 8> offsets{};
  std::uint8_t unit = 1;
  std::uint8_t startMode = 0;
  std::uint32_t startParameter = 0;
  std::uint8_t fireRate = 10;
  std::array<std::string, 8> channelNames{};
  // Run state and switches of the long blocks (Gas, Birch, Larch).
  std::uint8_t runMode = 2;
  std::uint8_t batteryLow = 0;
  std::uint8_t deleteAfterDownload = 0;
  std::uint8_t delayedStart = 0;
  std::uint8_t stopWhenFull = 0;
  std::uint32_t startDelay = 0;
  std::uint8_t alarmEnabled = 0;
  std::uint8_t displayOff = 0;
  std::uint8_t powerSaving = 0;
  // Gas types 102, 103, 133 and 134.
  std::uint8_t gasSwitchA = 0;
  std::uint8_t gasSwitchB = 0;
  std::uint8_t gasStartup = 0;
  std::uint32_t auxInterval = 0;
  std::int16_t larch76Setting = 0;
  // Length of the 'T' reply; 0: the one the family's firmware sends.
  std::size_t replyLength = 0;
  // Status of the 'V' acknowledgement.
  std::uint8_t writeStatus = 1;
  // Each 'U' request as received: the whole frame.
  std::vector<SimFrame> writes;
};

// Lets the logger answer the configuration read 'S' with its family's
// block, acknowledge (and record) every configuration write 'U' and take it
// as its firmware does, and serve its family's other configuration
// exchanges. False when the simulator has no block for the logger's family.
bool ServeConfiguration(SimulatedLogger& logger, std::shared_ptr<SimConfig> config);

// The configuration exchanges besides 'S' and 'U' that the logger's family
// takes (a refresh interval or unit kept apart from the block).
void ServeConfigurationExchanges(SimulatedLogger& logger, std::shared_ptr<SimConfig> config);

// The type the configuration block names: the configuration's, or else the
// identification's.
std::uint8_t SimDeviceType(const SimulatedLogger& logger, const SimConfig& config);

}  // namespace tarvin
