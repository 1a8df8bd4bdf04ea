/*
 * Turns a Cedar-Duo download, one frame in the download buffer, into reading rows. The plan leads
 * through its ending to the decode function, which works out the number of records from the
 * received byte count alone.
 */
#include "core/families/cedar_duo/CedarDuoRecords.h"

#include <algorithm>

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t FirstRecordOffset = 16;
constexpr std::size_t RecordBytes = 8;
constexpr std::size_t FrameTrailerBytes = 5;

void Values(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 6));
}

}  // namespace

DecodeOutcome DecodeCedarDuoStream(LoggerState& state) {
  // The clamp keeps a negative count from becoming a huge unsigned size and an excessive one from
  // passing the buffer.
  const auto received = static_cast<std::size_t>(std::clamp<std::int32_t>(state.DownloadByteCount, 0, DownloadBufferSize));
  // Records start at 16 and stop before the check byte and the end bytes;
  // only whole records inside the received bytes are read.
  if (received < FirstRecordOffset + RecordBytes) return {};
  // For 37 bytes the records end at 32, and (32 - 16) / 8 gives 2. From 24 to 28 bytes the lower
  // bound of 24 applies and one record is read. The subtraction cannot wrap, as at least 24 bytes
  // are present.
  const std::size_t recordsEnd = std::max(received - FrameTrailerBytes, FirstRecordOffset + RecordBytes);
  const std::size_t count = (recordsEnd - FirstRecordOffset) / RecordBytes;
  const LogRecordLayout layout{RecordBytes, false, Values, nullptr};
  return DecodeRecords(state, state.DownloadBuffer.data() + FirstRecordOffset, received - FirstRecordOffset, count,
                       layout);
}

namespace {

bool Exactly19Bytes(std::int32_t n) { return n == 19; }

const StreamEnding CedarDuoEnding{Exactly19Bytes, true, DecodeCedarDuoStream, StreamSuccessText, NoLogsText, false};
const DownloadPlan CedarDuoPlan{{TransferStyle::Stream, BeginDownloadText}, nullptr, nullptr, &CedarDuoEnding};

}  // namespace

const DownloadPlan* CedarDuoDownloadPlan(std::uint16_t) { return &CedarDuoPlan; }

}  // namespace tarvin
