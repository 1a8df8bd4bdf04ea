#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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

// A 'T' reply as the logger builds it from its configuration.
using SimConfigLayout = SimFrame (*)(const SimulatedLogger& logger, const SimConfig& config);

// Lets the logger answer the configuration read 'S' with its family's
// block and acknowledge (and record) every configuration write 'U'. False
// when the simulator has no block for the logger's family.
bool ServeConfiguration(SimulatedLogger& logger, std::shared_ptr<SimConfig> config);

// Blocks of one family group.
SimFrame SimWillowBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimJuniperBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimRowanBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimAlderBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimCedarOctoBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimGasBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimBirchBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimLarchBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimSpruceBlock(const SimulatedLogger& logger, const SimConfig& config);
SimFrame SimCedarDuoBlock(const SimulatedLogger& logger, const SimConfig& config);

// The 86-byte write of the Willow group, taken as its firmware does.
void TakeWillowWrite(const SimFrame& frame, SimConfig& config);

// Takes a configuration write into the configuration, as the logger's
// firmware does, so the next read returns it. False for the families whose
// writes the simulator only records.
bool ApplyConfigWrite(const SimulatedLogger& logger, const SimFrame& frame, SimConfig& config);

// The exchanges besides 'S' and 'U' that some families' configuration takes:
// Spruce's refresh interval read '_' and write ']', and the temperature unit
// read '`' and write 'b' of Larch types 145-147.
void ServeConfigurationExchanges(SimulatedLogger& logger, std::shared_ptr<SimConfig> config);

// Writes the fields of a reply being built by frame position.
class SimBlock {
 public:
  explicit SimBlock(std::size_t length) : data_(length > 20 ? length - 20 : 0, 0) {}
  SimBlock& U8(std::size_t pos, std::uint32_t value);
  SimBlock& U16(std::size_t pos, std::uint32_t value);
  SimBlock& U32(std::size_t pos, std::uint32_t value);
  SimBlock& Text(std::size_t pos, std::size_t width, const std::string& text);
  // Name 16-39 and type 40, which every configuration block starts with.
  SimBlock& Head(const SimulatedLogger& logger, const SimConfig& config);
  SimFrame Frame(const SimulatedLogger& logger, std::uint8_t code = 'T') const { return logger.MakeFrame(code, data_); }

 private:
  std::vector<std::uint8_t> data_;  // frame positions 15 ..
};

std::uint8_t SimDeviceType(const SimulatedLogger& logger, const SimConfig& config);

}  // namespace tarvin
