#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Result.h"
#include "core/state/RecordMetadata.h"

namespace tarvin {

// The metadata rides after the last reading, where readers of the plain
// layout stop, as a tagged block:
//   8 bytes  "TRVDMETA"
//   uint16   version (1)
//   uint32   n, the length of the JSON text
//   n bytes  UTF-8 JSON (RecordMetadataJson.h)
//   uint32   CRC-32 of the JSON text
// all integers little-endian.
inline constexpr std::string_view MetadataMagic{"TRVDMETA", 8};
inline constexpr std::uint16_t MetadataVersion = 1;

void AppendMetadataTrailer(const RecordMetadata& metadata, std::string& bytes);
// The block around a JSON text already made (a sealed one, RecordSeal.h).
void AppendTrailerBlock(std::string_view json, std::string& bytes);

// The JSON text of the block (bytes after the readings must be there); a
// failure says what is wrong with the block.
Result<std::string_view> TrailerJsonText(std::string_view afterReadings);

struct TrailerRead {
  std::optional<RecordMetadata> metadata;
  // Set when bytes follow the readings but hold no usable metadata: what is
  // wrong with them. The readings load all the same.
  std::string note;
};

// Reads the bytes after the last reading (empty: a file without metadata).
TrailerRead ReadMetadataTrailer(std::string_view afterReadings);

}  // namespace tarvin
