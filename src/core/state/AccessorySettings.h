#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tarvin {

// The alarm phones of a GSM module and how often an alarm is repeated.
struct GsmSettings {
  std::array<std::string, 3> numbers;  // up to 20 characters each
  std::uint16_t intervalSeconds = 0;

  bool operator==(const GsmSettings&) const = default;
};

// Where a GPRS module sends its readings. Texts as typed, the port too.
struct GprsSettings {
  std::string ip;
  std::string port;
  std::string apn;

  bool operator==(const GprsSettings&) const = default;
};

// A serial-to-WiFi module's settings as its text commands carry them.
struct WifiSettings {
  std::string mode;           // "AP" or "STA"
  std::string channel;        // "Auto" or "1".."11"
  std::string protocol;       // "TCP" or "UDP"
  std::string networkMode;    // "S" server, "C" client
  std::string port;
  std::string serverAddress;
  std::string ssid;
  std::string key;            // a secret: never shown in the clear
  std::string addressMode;    // "DHCP" or "STATIC"
  std::string ip;
  std::string netmask;
  std::string gateway;
  std::string dns;

  bool operator==(const WifiSettings&) const = default;
};

// One input of the four-input universal logger.
struct UniversalInput {
  std::uint8_t inputType = 0;        // index into the input type names
  std::uint8_t thermocoupleType = 0;  // index into K, J, E, T, R, S, B
  std::int32_t measureLow = 0;
  std::int32_t measureHigh = 0;
  std::int32_t displayLow = 0;
  std::int32_t displayHigh = 0;
  std::string unit;  // up to 3 characters; also the channel's unit text

  bool operator==(const UniversalInput&) const = default;
};

// One current input of the Birch logger: the current range and the values
// its ends display.
struct BirchCurrentInput {
  std::uint8_t currentLow = 0;   // mA
  std::uint8_t currentHigh = 0;  // mA
  std::int16_t displayLow = 0;
  std::int16_t displayHigh = 0;

  bool operator==(const BirchCurrentInput&) const = default;
};

// The Birch logger's channel setup; its three unit symbols are the user unit
// texts of the channel model.
struct BirchChannelSetup {
  std::array<BirchCurrentInput, 2> currents;
  std::uint8_t workMode = 0;  // channel 3: 0 count, 1 rate
  float multiplier = 0;

  bool operator==(const BirchChannelSetup&) const = default;
};

// What the accessory exchanges last read from or wrote to the logger.
struct AccessorySettings {
  GsmSettings Gsm;
  GprsSettings Gprs;
  // The last GPRS read came in the long layout, so writes use it too.
  bool LongGprsLayout = false;
  WifiSettings Wifi;
  std::array<UniversalInput, 4> UniversalInputs;
  BirchChannelSetup BirchChannels;
  std::uint16_t Co2Calibration = 0;

  bool operator==(const AccessorySettings&) const = default;
};

}  // namespace tarvin
