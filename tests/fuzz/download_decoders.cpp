// Every download and sample decoder over arbitrary bytes, with a logger of
// any family, type and channel layout in view.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "LoggerInView.h"
#include "core/families/FamilyTable.h"
#include "core/families/birch/BirchSamples.h"
#include "core/families/cedar_octo/CedarOctoSamples.h"
#include "core/families/gas/GasSamples.h"
#include "core/families/larch/LarchSamples.h"
#include "core/families/willow/WillowRecords.h"
#include "core/families/willow/WillowSamples.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/DownloadPlan.h"
#include "core/operations/SampleLayout.h"

namespace {

using namespace tarvin;

// Each entry fits the one SampleDecoder signature, so a decoder added here is run by the loop in
// LLVMFuzzerTestOneInput without further code.
constexpr SampleDecoder SampleDecoders[] = {
    DecodeBirchSample, DecodeCedarOctoSample, DecodeGasSample,           DecodeLarchSample,
    DecodeWillowSample, DecodeWillowDSample,  DecodeWillowDPushedSample,
};

// Overwrites only the front of DownloadBuffer, so bytes of an earlier input may remain behind it
// and DownloadByteCount marks where this one ends. The copy checks no bound: callers must pass no
// more than the buffer holds.
void StartFresh(LoggerState& state, std::span<const std::uint8_t> bytes) {
  state.ReadingCount = 0;
  state.PacketNumber = 0;
  state.PacketTotal = 0;
  std::copy(bytes.begin(), bytes.end(), state.DownloadBuffer.begin());
  state.DownloadByteCount = static_cast<std::int32_t>(bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput in(data, size);
  LoggerState& state = fuzz::SharedState();
  fuzz::ChooseLogger(in, state);
  const std::span<const std::uint8_t> bytes = in.Take(DownloadBufferSize);

  // A null plan skips only this block; the layout and sample decoders below run for whatever
  // logger was chosen.
  if (const DownloadPlan* plan = DownloadPlanFor(Families(), state)) {
    StartFresh(state, bytes);
    if (plan->ending != nullptr) (void)plan->ending->decode(state);
    // The ending's decoder is handed the mutable state, so counters and buffer are set again and
    // the packet decoder starts from the same bytes.
    StartFresh(state, bytes);
    if (plan->packetLayout != nullptr) (void)DecodePacketRecords(state, bytes, plan->packetLayout(state));
  }
  StartFresh(state, bytes);
  (void)DecodePacketRecords(state, bytes, WillowManualLayout(state));
  // One row serves all the sample decoders in turn and is not cleared between them.
  ReadingRow row{};
  for (const SampleDecoder decode : SampleDecoders) (void)decode(bytes.data(), bytes.size(), state, row);
  return 0;
}
