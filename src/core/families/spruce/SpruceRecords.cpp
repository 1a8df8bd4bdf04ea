/*
 * Defines how Spruce and SpruceB streams become readings. Spruce picks a record layout by channel
 * count and decodes packets, while SpruceB decodes segments. Each plan points to an ending that
 * holds the matching decoder and the test on the number of bytes received.
 */
#include "core/families/spruce/SpruceRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/operations/DewPoint.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

void Temperature(const std::uint8_t* r, const LoggerState&, ReadingRow& row) { row[0] = Tenths(ReadS16(r + 4)); }

void TemperatureHumidity(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 6));
  // Computed from the two values just stored, so it has to come last.
  row[2] = DewPoint(row[0], row[1]);
}

}  // namespace

LogRecordLayout SpruceStreamLayout(const LoggerState& state) {
  // Two 16-bit values after the first 4 bytes make 8; one makes 6. No filter is given, so a zero
  // value is not dropped as it is for Rowan.
  if (state.ChannelCount >= 2) return {8, false, TemperatureHumidity, nullptr};
  return {6, false, Temperature, nullptr};
}

SegmentOptions SpruceBSegmentOptions() { return {4, false, 0}; }

namespace {

DecodeOutcome DecodeSpruce(LoggerState& s) { return DecodePacketStream(s, SpruceStreamLayout(s)); }
DecodeOutcome DecodeSpruceB(LoggerState& s) { return DecodeSegmentedStream(s, SpruceBSegmentOptions()); }
bool NoBytes(std::int32_t n) { return n < 1; }

// Spruce and SpruceB differ in this byte-count test: SpruceB uses NoBytes, which holds only below
// 1.
const StreamEnding SpruceEnding{UpTo21Bytes, true, DecodeSpruce, StreamSuccessText, NoLogsText, false};
const StreamEnding SpruceBEnding{NoBytes, true, DecodeSpruceB, StreamSuccessText, NoLogsText, false};
const DownloadPlan SprucePlan{{TransferStyle::Stream, BeginDownloadText}, nullptr, nullptr, &SpruceEnding};
const DownloadPlan SpruceBPlan{{TransferStyle::Stream, BeginDownloadText}, nullptr, nullptr, &SpruceBEnding};

}  // namespace

const DownloadPlan* SpruceDownloadPlan(std::uint16_t) { return &SprucePlan; }
const DownloadPlan* SpruceBDownloadPlan(std::uint16_t) { return &SpruceBPlan; }

}  // namespace tarvin
