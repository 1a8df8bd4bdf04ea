#include "core/records/RecordFileReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/base/LittleEndian.h"
#include "core/base/FileBytes.h"
#include "core/records/MetadataTrailer.h"
#include "core/records/RecordFileNames.h"
#include "core/records/RecordFileParser.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {
namespace {

template <std::size_t Size>
void CopyField(std::array<char, Size>& field, std::string_view bytes) {
  field.fill('\0');
  std::copy_n(bytes.begin(), std::min(bytes.size(), Size), field.begin());
}

// The rows of a file of `Channels` channels; a fixed count lets the compiler
// copy each row with a few wide moves.
template <std::size_t Channels>
void CopyRows(const ParsedRecordFile& file, LoggerState& state) {
  constexpr std::size_t rowSize = RecordRowSize(Channels);
  const char* row = file.readings.data();
  for (std::size_t i = 0; i < static_cast<std::size_t>(file.readingCount); ++i, row += rowSize) {
    std::memcpy(state.ReadingTimes[i].data(), row, TimeStampLength);
    ReadingRow& values = state.ReadingValues[i];
    for (std::size_t c = 0; c < Channels; ++c) {
      values[c] = LoadLittleEndian<float>(row + TimeStampLength + 4 * c);
    }
  }
}

template <std::size_t... Index>
void CopyReadings(const ParsedRecordFile& file, LoggerState& state, std::index_sequence<Index...>) {
  ((file.channelCount == Index + 1 ? CopyRows<Index + 1>(file, state) : void()), ...);
}

// Puts a checked file into the readings in view: identity, channel model,
// readings and metadata. Slots at or above the file's channel count are left
// as they are. Returns the note on metadata that was ignored.
std::string ApplyRecordFile(const ParsedRecordFile& file, LoggerState& state) {
  CopyField(state.LoggerName, file.loggerName);
  CopyField(state.FirmwareText, file.firmware);
  CopyField(state.SerialNumber, file.serialNumber);
  state.ReadingCount = file.readingCount;
  state.ChannelCount = file.channelCount;
  state.Statistics.displayMode = file.displayMode;
  state.DeviceTypeCode = file.deviceTypeCode;
  for (std::size_t c = 0; c < file.channelCount; ++c) {
    state.ChannelKinds[c] = file.kinds[c];
    if (file.hasChannelNames) state.ChannelNames[c] = std::string(file.names[c]);
    SetChannelUnits(state, file.kinds[c], c);
    state.UnitText[c] = std::string(file.units[c]);
    state.UnitLabel[c] = state.UnitText[c];
    state.Decimals[c] = file.decimals[c];
  }
  CopyReadings(file, state, std::make_index_sequence<MaxChannels>{});
  TrailerRead trailer = ReadMetadataTrailer(file.afterReadings);
  state.FileMetadata = std::move(trailer.metadata);
  return trailer.note;
}

// The file is now the complete set in view: slots beyond its channels are
// hidden, the others shown unless the caller keeps the user's choice.
void ShowFileChannels(const ParsedRecordFile& file, LoggerState& state, bool keepShownFlags) {
  state.TotalReadingCount = file.readingCount + 1;
  for (std::size_t slot = 0; slot < MaxChannels; ++slot) {
    if (slot >= file.channelCount) {
      state.ChannelShown[slot] = 0;
    } else if (!keepShownFlags) {
      state.ChannelShown[slot] = 1;
    }
  }
  state.Statistics.headerChannelCount = file.channelCount;
}

}  // namespace

std::string ApplyParsedRecord(const ParsedRecordFile& file, LoggerState& state) {
  std::string note = ApplyRecordFile(file, state);
  ShowFileChannels(file, state, false);
  return note;
}

Result<LoadedRecord> RecordFileReader(LoggerState& state, bool keepShownFlags) {
  LargeBuffer bytes;
  const Result<ParsedRecordFile> read = ReadRecordFile(state.OpenFilePath, bytes);
  if (!read) return Failure{"\r\n" + read.error()};
  const ParsedRecordFile& file = read.value();
  std::string note = ApplyRecordFile(file, state);
  ShowFileChannels(file, state, keepShownFlags);
  RecomputeGraphStatistics(state);
  state.ConversionAllowed = IsConvertedCopyPath(state.OpenFilePath) ? 0 : 1;
  return LoadedRecord{file.layout, std::move(note)};
}

Result<LoadedRecord> LoadRecordDocument(LoggerState& state, const std::filesystem::path& file) {
  LargeBuffer bytes;
  const Result<ParsedRecordFile> read = ReadRecordFile(file, bytes);
  if (!read) return Failure{read.error()};
  const ParsedRecordFile& parsed = read.value();
  std::string note = ApplyRecordFile(parsed, state);
  // Shown as the reader shows a file: a document opened first thing in a run
  // would otherwise keep every channel hidden and draw no curve.
  ShowFileChannels(parsed, state, false);
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(file, ignored);
  state.OpenFileTitle = full.filename().string();
  state.OpenFilePath = full.string();
  // A converted copy must not be converted a second time, however it is opened.
  state.ConversionAllowed = IsConvertedCopyPath(state.OpenFilePath) ? 0 : 1;
  state.RecomputePending = true;
  state.Envelope.Truncate(0);
  state.Seconds.Truncate(0);
  return LoadedRecord{parsed.layout, std::move(note)};
}

void NewRecordDocument(LoggerState& state) {
  state.OpenFileTitle.assign(1, ' ');  // a blank title: one space
  state.ReadingCount = 0;
  state.FileMetadata.reset();
}

}  // namespace tarvin
