#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/operations/LogTime.h"
#include "core/state/Limits.h"
#include "sim/SimRecordFormats.h"

namespace tarvin {

using SimSensorValues = std::array<double, MaxChannels>;

// One stored reading: the logger's clock and its sensor values.
struct SimReading {
  LogTimeFields time;
  SimSensorValues sensors{};
};

// A logging run of the loggers that store segments: a start time, an
// interval and evenly spaced readings.
struct SimSegment {
  LogTimeFields start;
  std::uint32_t intervalSeconds = 60;
  std::vector<SimSensorValues> readings;
};

using SimBlocks = std::vector<std::vector<std::uint8_t>>;
using SimSerial = std::array<char, 10>;

// The readings a simulated logger holds, and how it hands them over: numbered
// packets, a stream of packets, the log query and then a stream, segmented
// streams, manual logs and realtime samples.
class SimReadings {
 public:
  // The automatic logs, as readings or, for the loggers that store them, segments.
  std::vector<SimReading> logs;
  std::vector<SimSegment> segments;
  // The manual logs of the loggers that keep them.
  std::vector<SimReading> manualLogs;
  // What a realtime sample reports now.
  SimSensorValues current{};
  // Records in one packet of a download; 0: as many as a frame holds.
  std::size_t recordsPerPacket = 0;
  // Ends a packet download with one more packet that holds no records, as
  // some firmware does.
  bool emptyLastPacket = false;
  // Damage on the way, for tests: the next download or stream flips a bit
  // in a value of its packet of this number (1 = first; 0: none), once.
  std::size_t damagedPacket = 0;
  // Frames over 200 bytes carry a wrong check byte, as some loggers'
  // firmware always sends them.
  bool wrongLongCheckBytes = false;

  // The blocks the logger sends in answer to a request about its readings
  // (download, log query, stream start, manual logs, samples); nothing when
  // the request is not about readings.
  std::optional<SimBlocks> Answer(const SimLoggerModel& model, const SimSerial& serial, std::uint8_t code,
                                  std::span<const std::uint8_t> data);

  // The 37-byte sample a WillowD logger sends on its own.
  std::vector<std::uint8_t> PushedSample(const SimSerial& serial) const;

 private:
  SimBlocks Download(const SimLoggerModel& model, const SimSerial& serial) const;
  // Applies the damage asked for to packets about to be sent.
  SimBlocks Damaged(SimBlocks packets);
  bool HoldsLogs(const SimLoggerModel& model) const;
};

// Whether the logger is asked first whether it holds logs.
bool AnswersLogQuery(const SimLoggerModel& model);

// Frames of numbered packets with the given record format ('X' packets of a
// packet download, or the packets of a stream), each holding up to
// `recordsPerPacket` records (0: as many as a frame holds), and with
// `emptyLastPacket` one more that holds none. Empty when there are no
// readings.
SimBlocks SimPackets(const SimSerial& serial, std::uint8_t code, const SimRecordFormat& format,
                     const std::vector<SimReading>& readings, std::size_t recordsPerPacket = 0,
                     bool emptyLastPacket = false);

}  // namespace tarvin
