#include "core/records/RecordFileParser.h"

#include <algorithm>

#include "core/base/ByteReader.h"
#include "core/base/FileBytes.h"
#include "core/records/LengthPrefixedString.h"
#include "core/records/MetadataTrailer.h"

namespace tarvin {
namespace {

const char* const EmptyFile = "File format error.";
const char* const HeaderEndsEarly = "File format error: the file ends inside its header.";
const char* const ReadingsEndEarly = "File format error: the file ends before its last reading.";

std::string_view UpToFirstZero(std::string_view field) { return field.substr(0, field.find('\0')); }

// Channel entries, unit texts, decimals and readings: everything after the
// serial number, which both layouts share apart from how a channel is named.
Result<void> ParseChannelsAndReadings(ByteReader& in, ParsedRecordFile& p) {
  for (std::uint32_t c = 0; c < p.channelCount; ++c) {
    if (p.hasChannelNames) {
      const std::optional<std::string_view> name = ReadLengthPrefixed(in);
      if (!name) return Failure{HeaderEndsEarly};
      p.names[c] = *name;
      p.kinds[c] = 0;
    } else {
      p.kinds[c] = in.Read<std::uint8_t>();
    }
  }
  for (std::uint32_t c = 0; c < p.channelCount; ++c) p.units[c] = UpToFirstZero(in.Take(RecordUnitSize));
  for (std::uint32_t c = 0; c < p.channelCount; ++c) p.decimals[c] = in.Read<std::int32_t>();
  if (!in.ok()) return Failure{HeaderEndsEarly};
  p.readings = in.Take(static_cast<std::size_t>(p.readingCount) * RecordRowSize(p.channelCount));
  if (!in.ok()) return Failure{ReadingsEndEarly};
  p.afterReadings = in.Take(in.remaining());
  return {};
}

// Parses everything after the fixed header, as the given layout.
Result<void> ParseAfterHeader(std::string_view bytes, std::size_t headerEnd, RecordLayout layout,
                              ParsedRecordFile& p) {
  ByteReader in(bytes);
  in.Take(headerEnd);
  p.layout = layout;
  p.deviceTypeCode = 0;
  if (layout == RecordLayout::Current) {
    p.deviceTypeCode = in.Read<std::uint16_t>();
    in.Take(2 * (RecordTypeWordCount - 1));
  }
  p.serialNumber = in.Take(RecordSerialSize);
  if (!in.ok()) return Failure{HeaderEndsEarly};
  p.hasChannelNames = layout == RecordLayout::Current && StoresChannelNames(p.channelCount, p.deviceTypeCode);
  return ParseChannelsAndReadings(in, p);
}

// Whether the bytes after the readings are what the layout may end with.
bool EndsCleanly(const ParsedRecordFile& p) {
  if (p.afterReadings.empty()) return true;
  return p.layout == RecordLayout::Current && p.afterReadings.starts_with(MetadataMagic);
}

}  // namespace

Result<ParsedRecordFile> ParseRecordFile(std::string_view bytes) {
  if (bytes.empty()) return Failure{EmptyFile};
  ParsedRecordFile p;
  ByteReader in(bytes);
  p.loggerName = in.Take(RecordNameSize);
  p.firmware = in.Take(RecordFirmwareSize);
  p.readingCount = in.Read<std::int32_t>();
  const std::int32_t channelCount = in.Read<std::int32_t>();
  p.displayMode = in.Read<std::int32_t>();
  if (!in.ok()) return Failure{HeaderEndsEarly};
  if (channelCount < 1 || channelCount > static_cast<std::int32_t>(MaxChannels)) {
    return Failure{"File format error: the channel count " + std::to_string(channelCount) + " is not between 1 and 8."};
  }
  if (p.readingCount < 0 || p.readingCount > static_cast<std::int32_t>(MaxReadings)) {
    return Failure{"File format error: the reading count " + std::to_string(p.readingCount) +
                   " is not between 0 and 140000."};
  }
  p.channelCount = static_cast<std::uint32_t>(channelCount);
  const std::size_t headerEnd = in.position();

  std::array<std::uint16_t, RecordTypeWordCount> typeWords{};
  for (std::uint16_t& word : typeWords) word = in.Read<std::uint16_t>();
  if (!in.ok()) return Failure{HeaderEndsEarly};
  const bool equalWords = std::all_of(typeWords.begin(), typeWords.end(), [&](std::uint16_t w) { return w == typeWords[0]; });
  ParsedRecordFile earlier = p;
  if (!equalWords) {
    // Four unequal words are the serial number of an earlier-layout file.
    if (Result<void> read = ParseAfterHeader(bytes, headerEnd, RecordLayout::Earlier, earlier); !read) {
      return Failure{read.error()};
    }
    return earlier;
  }
  // Equal words are usually the type words, but an earlier file's serial can
  // start so too (an empty one is all zeros): the layout that ends exactly at
  // the file's end, or at its metadata, is the one that was written.
  ParsedRecordFile current = p;
  const Result<void> asCurrent = ParseAfterHeader(bytes, headerEnd, RecordLayout::Current, current);
  if (asCurrent && EndsCleanly(current)) return current;
  const Result<void> asEarlier = ParseAfterHeader(bytes, headerEnd, RecordLayout::Earlier, earlier);
  if (asEarlier && EndsCleanly(earlier)) return earlier;
  if (!asCurrent) return Failure{asCurrent.error()};
  return current;
}

Result<ParsedRecordFile> ReadRecordFile(const std::filesystem::path& file, LargeBuffer& bytes) {
  // Far above the largest file of 140,000 readings x 8 channels (about 6.5 MB).
  constexpr std::size_t MaxRecordFileBytes = 64u << 20;
  switch (ReadFileBytes(file, MaxRecordFileBytes, bytes)) {
    case FileReadStatus::CannotOpen: return Failure{"Cannot open the record file " + file.string() + "."};
    case FileReadStatus::TooLarge:
      return Failure{"File format error: " + file.string() + " is too large for a record file."};
    case FileReadStatus::Ok: break;
  }
  return ParseRecordFile(std::string_view(bytes.data(), bytes.size()));
}

}  // namespace tarvin
