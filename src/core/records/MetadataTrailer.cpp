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
  const std::string json = MetadataToJson(metadata);
  ByteWriter out(bytes);
  out.WriteFixed(MetadataMagic, MetadataMagic.size());
  out.Write<std::uint16_t>(MetadataVersion);
  out.Write<std::uint32_t>(static_cast<std::uint32_t>(json.size()));
  out.WriteBytes(json);
  out.Write<std::uint32_t>(Crc32(json));
}

TrailerRead ReadMetadataTrailer(std::string_view afterReadings) {
  if (afterReadings.empty()) return {};
  ByteReader in(afterReadings);
  if (in.Take(MetadataMagic.size()) != MetadataMagic) return Ignored("unknown bytes follow the readings.");
  const auto version = in.Read<std::uint16_t>();
  const auto length = in.Read<std::uint32_t>();
  if (!in.ok()) return Ignored("it is cut short.");
  // Versions count up from 1, so one below it was never written: damage.
  if (version < MetadataVersion) return Ignored("version " + std::to_string(version) + " is damaged or unknown.");
  if (version > MetadataVersion) {
    return Ignored("version " + std::to_string(version) + " is newer than this program reads.");
  }
  const std::string_view json = in.Take(length);
  const auto crc = in.Read<std::uint32_t>();
  if (!in.ok()) return Ignored("it is cut short.");
  if (crc != Crc32(json)) return Ignored("its check sum does not match.");
  std::optional<RecordMetadata> metadata = MetadataFromJson(json);
  if (!metadata) return Ignored("it is not the JSON object it should be.");
  return {std::move(metadata), {}};
}

}  // namespace tarvin
