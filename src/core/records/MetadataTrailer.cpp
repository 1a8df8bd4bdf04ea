/*
 * Writes and reads the tagged metadata block behind the readings. Writing turns the metadata into
 * JSON and frames it with magic, version, length and checksum; reading checks these in the same
 * order before the JSON is parsed. A bad block becomes a note for the user, not an error.
 */
#include "core/records/MetadataTrailer.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/records/Crc32.h"
#include "core/records/RecordMetadataJson.h"

namespace tarvin {
namespace {

TrailerRead Ignored(const std::string& why) { return {std::nullopt, "The file's metadata was ignored: " + why}; }

}  // namespace

void AppendMetadataTrailer(const RecordMetadata& metadata, std::string& bytes) {
  AppendTrailerBlock(MetadataToJson(metadata), bytes);
}

void AppendTrailerBlock(std::string_view json, std::string& bytes) {
  ByteWriter out(bytes);
  out.WriteFixed(MetadataMagic, MetadataMagic.size());
  out.Write<std::uint16_t>(MetadataVersion);
  // The length counts only the JSON: 100 bytes of text make a block of 118.
  out.Write<std::uint32_t>(static_cast<std::uint32_t>(json.size()));
  out.WriteBytes(json);
  out.Write<std::uint32_t>(Crc32(json));
}

Result<std::string_view> TrailerJsonText(std::string_view afterReadings) {
  ByteReader in(afterReadings);
  if (in.Take(MetadataMagic.size()) != MetadataMagic) return Failure{"unknown bytes follow the readings."};
  const auto version = in.Read<std::uint16_t>();
  const auto length = in.Read<std::uint32_t>();
  // Tested before the version is judged, so a block that ends early is not reported as a wrong
  // version.
  if (!in.ok()) return Failure{"it is cut short."};
  // Versions count up from 1, so one below it was never written: damage.
  if (version < MetadataVersion) return Failure{"version " + std::to_string(version) + " is damaged or unknown."};
  if (version > MetadataVersion) {
    return Failure{"version " + std::to_string(version) + " is newer than this program reads."};
  }
  const std::string_view json = in.Take(length);
  const auto crc = in.Read<std::uint32_t>();
  if (!in.ok()) return Failure{"it is cut short."};
  if (crc != Crc32(json)) return Failure{"its check sum does not match."};
  // The text is a view into the caller's bytes, which must outlive it.
  return json;
}

TrailerRead ReadMetadataTrailer(std::string_view afterReadings) {
  // No bytes at all is a normal file, so the result has neither metadata nor a note.
  if (afterReadings.empty()) return {};
  const Result<std::string_view> json = TrailerJsonText(afterReadings);
  if (!json) return Ignored(json.error());
  std::optional<RecordMetadata> metadata = MetadataFromJson(json.value());
  if (!metadata) return Ignored("it is not the JSON object it should be.");
  return {std::move(metadata), {}};
}

}  // namespace tarvin
