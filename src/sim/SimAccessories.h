#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimulatedLogger.h"
#include "sim/SimWifiModule.h"

namespace tarvin {

// The accessories a simulated logger carries, as its firmware keeps them,
// and every accessory write it received. A write is applied, so the next
// read returns it.
struct SimAccessories {
  // GSM module.
  std::array<std::string, 3> phoneNumbers{"13800000001", "", ""};
  std::uint16_t alarmInterval = 300;
  // GPRS module; the long layout belongs to the later firmware.
  bool longGprsLayout = false;
  std::string gprsIp = "10.0.0.2";
  std::string gprsPort = "5000";
  std::string gprsApn = "internet";
  // CO2 sensor.
  std::uint16_t co2Calibration = 400;
  // Universal inputs: ranges kept in thousandths, as the firmware reports them.
  struct UniversalChannel {
    std::string unit = "mA";
    std::uint8_t inputType = 0;
    std::uint8_t thermocouple = 0;
    std::int32_t measureLow = 4000;
    std::int32_t measureHigh = 20000;
    std::int32_t displayLow = 0;
    std::int32_t displayHigh = 100000;
  };
  std::array<UniversalChannel, 4> universal{};
  // Birch channels: currents in mA, the multiplier in ten-thousandths.
  struct BirchCurrent {
    std::uint8_t low = 4;
    std::uint8_t high = 20;
    std::int16_t displayLow = 0;
    std::int16_t displayHigh = 100;
  };
  std::array<BirchCurrent, 2> birchCurrents{};
  std::uint8_t birchWorkMode = 0;
  std::array<std::string, 3> birchUnits{"mA", "mA", "Hz"};
  std::int32_t birchMultiplier = 10000;
  std::array<std::uint8_t, 11> birchSegments{};  // as last written

  // Status byte of every accessory reply: anything but 1 refuses.
  std::uint8_t status = 1;
  // Takes accessory requests but never answers them.
  bool silent = false;
  // The WiFi module behind the logger's serial link.
  SimWifiModule wifi;
  // Every accessory write request as received: the whole frame.
  std::vector<SimFrame> writes;
};

// Lets the logger answer the GSM, GPRS, CO2 calibration, universal-input and
// Birch channel requests, and pass text on to its WiFi module.
void ServeAccessories(SimulatedLogger& logger, std::shared_ptr<SimAccessories> accessories);

}  // namespace tarvin
