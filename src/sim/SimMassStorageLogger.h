#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/link/ScsiDiscovery.h"
#include "core/link/ScsiLink.h"
#include "core/operations/LogTime.h"

namespace tarvin {

// One reading the mass-storage logger holds, in tenths.
struct SimMassStorageReading {
  LogTimeFields time;
  std::int16_t first = 0;
  std::int16_t second = 0;
};

// What the mass-storage logger reports about itself.
struct SimMassStorageSettings {
  std::string vendor = "Holtek";
  std::string product = "DataLogger";
  std::string serial = "PD24000017";
  std::string name = "ColdRoom";
  std::uint8_t deviceType = 32;
  std::string model = "PDF32";
  std::uint8_t samplingInterval = 10;
  std::uint16_t logInterval = 60;
  std::uint16_t logCapacity = 16000;
  std::uint8_t temperatureUnit = 1;
  std::uint8_t workMode = 1;
  std::uint8_t logMode = 0;
  std::uint8_t startMode = 0;
  std::uint32_t startParameter = 0;  // modes 3-5: the thresholds' bytes as the logger keeps them
  std::array<std::int16_t, 4> limitsTenths{300, -100, 900, 100};
  std::array<std::int16_t, 2> offsetsTenths{0, 0};
};

// The mass-storage logger from its own side: it answers the INQUIRY, the
// configuration read and write and the packet requests that arrive through
// SCSI pass-through. Tests reach it through Devices() and MakeLink(); the
// links may be used from any thread. Faults are asked for explicitly.
class SimMassStorageLogger {
 public:
  static constexpr const char* DevicePath = "/dev/sgSIM";

  explicit SimMassStorageLogger(SimMassStorageSettings settings = {});
  ~SimMassStorageLogger();

  void SetSettings(SimMassStorageSettings settings);
  void SetReadings(std::vector<SimMassStorageReading> readings);
  void Unplug();
  void PlugIn();
  bool PluggedIn() const;
  // Opening the device fails with this result from now on.
  void RefuseOpen(OpenResult result);
  // The next `times` answers for this packet carry a wrong CRC.
  void CorruptCrc(std::uint16_t packet, int times);
  // The logger is unplugged right after it answered this packet.
  void VanishAfterPacket(std::uint16_t packet);
  // Changes the bytes of this packet before its CRC is added.
  void EditPacket(std::uint16_t packet, std::function<void(std::vector<std::uint8_t>&)> edit);
  // The configuration block goes out with a wrong CRC.
  void CorruptConfigCrc();
  // Changes the configuration block before its CRC is added.
  void EditConfig(std::function<void(std::vector<std::uint8_t>&)> edit);
  // Fails every write (configuration or packet request) from now on.
  void FailWrites();

  // Configuration writes received, whole frames as sent.
  std::vector<std::vector<std::uint8_t>> ConfigWrites() const;
  // The packet numbers asked for, in order.
  std::vector<std::uint16_t> PacketsAsked() const;

  ScsiDeviceSource& Devices();
  std::unique_ptr<ScsiLink> MakeLink();

 private:
  friend class SimMassStorageLink;
  class Source;
  bool Open(OpenResult& result);
  bool Read(std::span<const std::uint8_t> command, std::span<std::uint8_t> data);
  bool Write(std::span<const std::uint8_t> command, std::span<const std::uint8_t> data);
  std::vector<std::uint8_t> InquiryData() const;
  std::vector<std::uint8_t> ConfigBlock() const;
  std::vector<std::uint8_t> Packet(std::uint16_t number);
  std::uint16_t PacketTotal() const;

  mutable std::mutex mutex_;
  SimMassStorageSettings settings_;
  std::vector<SimMassStorageReading> readings_;
  bool plugged_ = true;
  std::optional<OpenResult> refusal_;
  std::map<std::uint16_t, int> crcFaults_;
  std::optional<std::uint16_t> vanishAfter_;
  std::map<std::uint16_t, std::function<void(std::vector<std::uint8_t>&)>> packetEdits_;
  std::function<void(std::vector<std::uint8_t>&)> configEdit_;
  bool configCrcWrong_ = false;
  bool failWrites_ = false;
  std::vector<std::uint8_t> pendingAnswer_;
  std::vector<std::vector<std::uint8_t>> configWrites_;
  std::vector<std::uint16_t> packetsAsked_;
  std::unique_ptr<Source> source_;
};

}  // namespace tarvin
