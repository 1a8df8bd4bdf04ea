/*
 * Turns the readings in view into the bytes of a record file and puts them on disk.
 * EncodeRecordFile appends header, reading rows and, for the current layout with metadata, the
 * trailer to one string, in that order, because a seal in the trailer is computed over the bytes
 * before it. RecordFileWriter and StoreRecordDocument both encode in memory first and pass the
 * result to WriteFileReplacing, so a refused encoding never reaches the disk.
 */
#include "core/records/RecordFileWriter.h"

#include <algorithm>

#include "core/base/LittleEndian.h"
#include "core/base/ByteWriter.h"
#include "core/base/FileBytes.h"
#include "core/records/LengthPrefixedString.h"
#include "core/records/MetadataTrailer.h"
#include "core/records/RecordMetadataJson.h"
#include "core/records/RecordSeal.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// Zero readings pass and give a file with a header and no rows. The buffer sizes and loops below
// rely on these limits having been checked.
bool Storable(const LoggerState& state) {
  return state.ChannelCount >= 1 && state.ChannelCount <= MaxChannels && state.ReadingCount >= 0 &&
         static_cast<std::size_t>(state.ReadingCount) <= MaxReadings;
}

// Field order and widths are the file format. With 4 channels and kind bytes the current header
// takes 24 + 5 + 12 + 8 + 10 + 4 + 32 + 16 = 111 bytes; the earlier one lacks the 8 bytes of type
// words and takes 103.
void EncodeHeader(const LoggerState& state, RecordLayout layout, ByteWriter<std::string>& out) {
  const std::uint32_t channels = state.ChannelCount;
  out.WriteFixed({state.LoggerName.data(), RecordNameSize}, RecordNameSize);
  out.WriteFixed({state.FirmwareText.data(), state.FirmwareText.size()}, RecordFirmwareSize);
  out.Write<std::int32_t>(state.ReadingCount);
  out.Write<std::int32_t>(static_cast<std::int32_t>(channels));
  out.Write<std::int32_t>(state.Statistics.displayMode);
  const bool current = layout == RecordLayout::Current;
  if (current) {
    for (std::size_t i = 0; i < RecordTypeWordCount; ++i) out.Write<std::uint16_t>(state.DeviceTypeCode);
  }
  out.WriteFixed({state.SerialNumber.data(), state.SerialNumber.size()}, RecordSerialSize);
  // Names vary in length, so the header size cannot be computed from the channel count alone;
  // EncodeRecordFile measures it instead.
  const bool names = current && StoresChannelNames(channels, state.DeviceTypeCode);
  for (std::size_t c = 0; c < channels; ++c) {
    if (names) {
      WriteLengthPrefixed(out, state.ChannelNames[c]);
    } else {
      out.Write<std::uint8_t>(state.ChannelKinds[c]);
    }
  }
  for (std::size_t c = 0; c < channels; ++c) out.WriteFixed(state.UnitText[c], RecordUnitSize);
  for (std::size_t c = 0; c < channels; ++c) out.Write<std::int32_t>(state.Decimals[c]);
}

// The rows go straight into the reserved tail of the buffer: one allocation
// for the whole file, none per reading.
void EncodeReadings(const LoggerState& state, std::string& bytes) {
  // With 4 channels a row is 14 + 4 * 4 = 30 bytes, and channel index 2 starts at 14 + 8 = 22.
  const std::size_t rowSize = RecordRowSize(state.ChannelCount);
  const std::size_t start = bytes.size();
  bytes.resize(start + rowSize * static_cast<std::size_t>(state.ReadingCount));
  // Taken only after the resize, which may move the buffer.
  char* row = bytes.data() + start;
  for (std::size_t i = 0; i < static_cast<std::size_t>(state.ReadingCount); ++i, row += rowSize) {
    std::copy_n(state.ReadingTimes[i].begin(), TimeStampLength, row);
    for (std::size_t c = 0; c < state.ChannelCount; ++c) {
      StoreLittleEndian(state.ReadingValues[i][c], row + TimeStampLength + 4 * c);
    }
  }
}

// The trailer: sealed for readings just taken from a logger when there is a
// key; for readings read from another record file, naming that file.
void AppendTrailer(const LoggerState& state, const Provenance& provenance, std::size_t headerSize,
                   std::string& bytes) {
  // The caller has checked that FileMetadata is set.
  std::string json = MetadataToJson(*state.FileMetadata);
  if (!provenance.fromLogger && !state.OpenFilePath.empty()) {
    json = WithDerivedFrom(json, DerivationOf(state.OpenFilePath));
  }
  if (provenance.fromLogger && provenance.sealKey != nullptr) {
    // Sealing comes last because the signature covers the other trailer fields; at this point
    // bytes holds just the header and the rows.
    json = SealTrailerJson(bytes, headerSize, json, *provenance.sealKey);
  }
  AppendTrailerBlock(json, bytes);
}

}  // namespace

bool EncodeRecordFile(const LoggerState& state, RecordLayout layout, std::string& bytes, const Provenance& provenance) {
  bytes.clear();
  if (!Storable(state)) return false;
  // Only a capacity hint: a longer header or trailer makes the string grow.
  constexpr std::size_t HeaderEstimate = 1024;
  bytes.reserve(HeaderEstimate + RecordRowSize(state.ChannelCount) * static_cast<std::size_t>(state.ReadingCount));
  ByteWriter out(bytes);
  EncodeHeader(state, layout, out);
  const std::size_t headerSize = bytes.size();
  EncodeReadings(state, bytes);
  // The earlier layout is kept exactly as older readers know it.
  if (layout == RecordLayout::Current && state.FileMetadata) AppendTrailer(state, provenance, headerSize, bytes);
  return true;
}

bool RecordFileWriter(LoggerState& state, const std::filesystem::path& file, ExistingFile existing,
                      std::error_code* error, const Provenance& provenance) {
  std::string bytes;
  if (!EncodeRecordFile(state, RecordLayout::Current, bytes, provenance) ||
      !WriteFileReplacing(file, bytes, existing, error)) {
    return false;
  }
  // Changed only after the write succeeded, since encoding still needs the old path to name the
  // file a copy derives from.
  state.OpenFilePath = file.string();
  return true;
}

bool StoreRecordDocument(const LoggerState& state, const std::filesystem::path& file) {
  std::string bytes;
  // The earlier layout gets no trailer, so no provenance is passed.
  return EncodeRecordFile(state, RecordLayout::Earlier, bytes) && WriteFileReplacing(file, bytes);
}

}  // namespace tarvin
