/*
 * Describes how downloaded Alder and AlderB streams become readings. Each plan points to an ending
 * whose decode function runs on the state: Alder's as packets with a record layout chosen by
 * model, AlderB's as segments.
 */
#include "core/families/alder/AlderRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/families/alder/AlderSettings.h"
#include "core/operations/DewPoint.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::int32_t ShortRecordModel = 50;

// Serves both record lengths, since the two values sit at bytes 4 and 6 in each.
void TemperatureHumidity(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 6));
}

void WithDewPoint(const std::uint8_t* r, const LoggerState& state, ReadingRow& row) {
  TemperatureHumidity(r, state, row);
  // Runs after the first two columns are filled, as it computes from them; with one channel row[2]
  // is left untouched.
  if (state.ChannelCount >= 2) row[2] = DewPoint(row[0], row[1]);
}

}  // namespace

LogRecordLayout AlderStreamLayout(const LoggerState& state) {
  if (AlderSettings::Of(state).Model == ShortRecordModel) return {8, false, TemperatureHumidity, nullptr};
  return {10, false, WithDewPoint, nullptr};
}

SegmentOptions AlderBSegmentOptions() { return {4, true, 41}; }

namespace {

// The layout is chosen when decoding runs, so AlderSettings::Model must by then hold the value of
// the connected logger.
DecodeOutcome DecodeAlder(LoggerState& s) { return DecodePacketStream(s, AlderStreamLayout(s)); }
DecodeOutcome DecodeAlderB(LoggerState& s) { return DecodeSegmentedStream(s, AlderBSegmentOptions()); }

const StreamEnding AlderEnding{nullptr, false, DecodeAlder, "Success.", NoLogsText, true};
const StreamEnding AlderBEnding{nullptr, false, DecodeAlderB, "Success.", NoLogsText, true};
const DownloadPlan AlderPlan{{TransferStyle::Stream, "Downloading..."}, nullptr, nullptr, &AlderEnding};
const DownloadPlan AlderBPlan{{TransferStyle::Stream, "Downloading..."}, nullptr, nullptr, &AlderBEnding};

}  // namespace

const DownloadPlan* AlderDownloadPlan(std::uint16_t) { return &AlderPlan; }
const DownloadPlan* AlderBDownloadPlan(std::uint16_t) { return &AlderBPlan; }

}  // namespace tarvin
