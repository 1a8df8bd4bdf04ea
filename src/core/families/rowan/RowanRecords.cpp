/*
 * Describes Rowan's 10-byte stream records and the plan that downloads them. The plan points to
 * its ending, whose decode function runs the packet decoder with the layout given here.
 */
#include "core/families/rowan/RowanRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

void Value(const std::uint8_t* r, const LoggerState&, ReadingRow& row) { row[0] = Tenths(ReadS32(r + 4)); }

// Tests the same four bytes that Value reads, so the filter and the reading must move together.
bool HasValue(const std::uint8_t* r) { return ReadS32(r + 4) != 0; }

}  // namespace

LogRecordLayout RowanStreamLayout() { return {10, false, Value, HasValue}; }

namespace {

DecodeOutcome DecodeRowan(LoggerState& s) { return DecodePacketStream(s, RowanStreamLayout()); }

const StreamEnding RowanEnding{nullptr, false, DecodeRowan, "Success.", NoLogsText, true};
const DownloadPlan RowanPlan{{TransferStyle::Stream, "Downloading..."}, nullptr, nullptr, &RowanEnding};

}  // namespace

const DownloadPlan* RowanDownloadPlan(std::uint16_t) { return &RowanPlan; }

}  // namespace tarvin
