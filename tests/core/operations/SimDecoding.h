/*
 * Helpers that take a LoggerState through a simulated download without a session. DecoderState
 * prepares the state, the caller fills a SimReadings, and DecodeFromSimulator asks it for the
 * logger's answer and passes that to the decoder named by the family's download plan. The decoded
 * readings end up in the same LoggerState, where StampText reads their times.
 */
#pragma once
#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "core/families/FamilyTable.h"
#include "core/families/alder/AlderSettings.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"
#include "sim/SimReadings.h"

namespace tarvin {

// Used both in the decoder's state and in the simulator's answers, so the two agree on the serial
// number.
inline const SimSerial TestSerial{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'};

// A logger state as identification leaves it, for the decoders.
inline std::unique_ptr<LoggerState> DecoderState(Family family, std::uint16_t type, std::uint32_t channels,
                                                 std::array<std::uint8_t, 8> kinds = {}, int showDewPoint = 0,
                                                 int alderModel = 0) {
  auto state = std::make_unique<LoggerState>();
  state->LoggerFamily = family;
  state->DeviceTypeCode = type;
  state->ChannelCount = channels;
  state->ChannelKinds = kinds;
  state->ShowDewPoint = showDewPoint;
  AlderSettings::Of(*state).Model = alderModel;
  std::copy(TestSerial.begin(), TestSerial.end(), state->SerialNumber.begin());
  return state;
}

// Derives the simulator's model from the state the decoder uses, so both sides work from the same
// family, type, channel count and Alder model.
inline SimLoggerModel ModelOf(const LoggerState& s) {
  return {s.LoggerFamily, s.DeviceTypeCode, s.ChannelCount, AlderSettings::Of(s).Model};
}

// Readings one minute apart from 2024-03-05 14:07:00, all with `sensors`.
inline std::vector<SimReading> MinuteReadings(const SimSensorValues& sensors, int count) {
  std::tm first{};
  // std::tm counts years from 1900 and months from 0, so 2 is March.
  first.tm_year = 2024 - 1900;
  first.tm_mon = 2;
  first.tm_mday = 5;
  first.tm_hour = 14;
  first.tm_min = 7;
  // timegm reads the fields as UTC, so the machine's time zone and clock changes cannot shift the
  // readings.
  const std::time_t start = timegm(&first);
  std::vector<SimReading> readings;
  for (int i = 0; i < count; ++i) {
    // Adding seconds lets gmtime_r carry into hours and days: reading 53 falls on 15:00.
    const std::time_t at = start + static_cast<std::time_t>(i) * 60;
    std::tm t{};
    gmtime_r(&at, &t);
    readings.push_back({{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec}, sensors});
  }
  return readings;
}

// Joins the blocks without gaps, as a stream decoder expects them, and records the total length.
// Together they must fit into DownloadBuffer.
inline void PutStream(LoggerState& s, const SimBlocks& blocks) {
  std::size_t at = 0;
  for (const auto& block : blocks) {
    std::copy(block.begin(), block.end(), s.DownloadBuffer.begin() + static_cast<std::ptrdiff_t>(at));
    at += block.size();
  }
  s.DownloadByteCount = static_cast<std::int32_t>(at);
}

// The download plan of the logger's family, as the session asks for it.
inline const DownloadPlan& PlanOf(const LoggerState& s) { return *DownloadPlanFor(Families(), s); }
inline LogRecordLayout PacketLayoutFor(const LoggerState& s) { return PlanOf(s).packetLayout(s); }
inline const StreamEnding* StreamEndingFor(const LoggerState& s) { return PlanOf(s).ending; }

// What the logger sends for its stored readings, decoded the way the
// download of its family decodes it (without the session around it).
inline DecodeOutcome DecodeFromSimulator(LoggerState& s, SimReadings& readings) {
  const SimLoggerModel model = ModelOf(s);
  // Starts from zero so that a state can be used for more than one decoding.
  s.ReadingCount = 0;
  s.PacketNumber = 0;
  const DownloadStart* start = &PlanOf(s).start;
  // Packets are decoded one by one and their outcomes merged. The other styles are first collected
  // in the buffer and decoded in one go by the plan's ending.
  if (start->style == TransferStyle::Packets) {
    DecodeOutcome outcome;
    const SimBlocks blocks = *readings.Answer(model, TestSerial, 'W', {});
    for (const auto& block : blocks) outcome.Merge(DecodePacketRecords(s, block, PacketLayoutFor(s)));
    return outcome;
  }
  const std::uint8_t streamStart[1] = {0x01};
  const SimBlocks blocks = start->style == TransferStyle::LogQuery
                               ? *readings.Answer(model, TestSerial, ']', streamStart)
                               : *readings.Answer(model, TestSerial, 'W', {});
  PutStream(s, blocks);
  return StreamEndingFor(s)->decode(s);
}

inline std::string StampText(const LoggerState& s, int i) {
  // The length is given explicitly, so the stamp needs no terminating zero.
  return std::string(s.ReadingTimes[static_cast<std::size_t>(i)].data(), TimeStampLength);
}

}  // namespace tarvin
