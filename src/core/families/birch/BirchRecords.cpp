/*
 * Describes the Birch download: a log query, then a stream of packets whose records become reading
 * rows. The plan points to the ending, and the ending to the decode function.
 */
#include "core/families/birch/BirchRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/families/gas/GasRecords.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// The third value is a whole number, unlike the first two, which are in tenths. Bytes 6 and 7 are
// not read.
void Values(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
  row[2] = static_cast<float>(ReadS16(r + 10));
}

}  // namespace

LogRecordLayout BirchStreamLayout() { return {12, false, Values, nullptr}; }

namespace {

DecodeOutcome DecodeBirch(LoggerState& s) { return DecodePacketStream(s, BirchStreamLayout()); }

const StreamEnding BirchEnding{UpTo21Bytes, false, DecodeBirch, "\r\nSuccess.", NoLogsText, true};
const DownloadPlan BirchPlan{{TransferStyle::LogQuery, "\r\nDownloading..."}, GasPacketLayout, nullptr, &BirchEnding};

}  // namespace

const DownloadPlan* BirchDownloadPlan(std::uint16_t) { return &BirchPlan; }

}  // namespace tarvin
