/*
 * Describes how a Juniper download is run and decoded: the plan points to the stream ending, which
 * names the decoder.
 */
#include "core/families/juniper/JuniperRecords.h"

#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {

SegmentOptions JuniperSegmentOptions(const LoggerState& state) {
  // Only a count of exactly 1 selects 2-byte readings; a count of 0 also gets 4.
  return {state.ChannelCount == 1 ? std::size_t{2} : std::size_t{4}, false, 0};
}

namespace {

// The width is worked out when decoding starts, so ChannelCount must be set by then.
DecodeOutcome DecodeJuniper(LoggerState& s) { return DecodeSegmentedStream(s, JuniperSegmentOptions(s)); }

const StreamEnding JuniperEnding{UpTo21Bytes, true, DecodeJuniper, StreamSuccessText, NoLogsText, false};
const DownloadPlan JuniperPlan{{TransferStyle::Stream, BeginDownloadText}, nullptr, nullptr, &JuniperEnding};

}  // namespace

const DownloadPlan* JuniperDownloadPlan(std::uint16_t) { return &JuniperPlan; }

}  // namespace tarvin
