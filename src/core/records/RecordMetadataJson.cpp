/*
 * Converts record metadata to a compact JSON object and back. The readers share one rule: a
 * missing key leaves the default, while a known key with an unusable value fails the whole object.
 * MetadataFromJson chains them and returns either a complete result or nullopt, never a partly
 * filled one.
 */
#include "core/records/RecordMetadataJson.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace tarvin {
namespace {

using Json = nlohmann::ordered_json;

// Each reader leaves the field alone when the key is missing and fails when
// it holds a value of another kind.
bool ReadText(const Json& object, const char* key, std::string& field) {
  const auto found = object.find(key);
  if (found == object.end()) return true;
  if (!found->is_string()) return false;
  field = found->get<std::string>();
  return true;
}

template <typename Integer>
bool ReadInteger(const Json& object, const char* key, Integer& field) {
  const auto found = object.find(key);
  if (found == object.end()) return true;
  // Accepts signed and unsigned integers, but 3.0 is a floating-point value in JSON terms and
  // fails.
  if (!found->is_number_integer()) return false;
  const std::int64_t value = found->get<std::int64_t>();
  // Checked before the cast, which would otherwise wrap silently: for a uint16_t field 65536 is
  // refused instead of becoming 0.
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max()) return false;
  field = static_cast<Integer>(value);
  return true;
}

bool ReadLimits(const Json& object, RecordMetadata& metadata) {
  const auto found = object.find("limits");
  if (found == object.end()) return true;
  if (!found->is_array()) return false;
  for (const Json& entry : *found) {
    if (!entry.is_object()) return false;
    const auto channel = entry.find("channel");
    const auto low = entry.find("low");
    const auto high = entry.find("high");
    if (channel == entry.end() || low == entry.end() || high == entry.end()) return false;
    // low and high may be written as integers or fractions; the channel must be an integer.
    if (!channel->is_number_integer() || !low->is_number() || !high->is_number()) return false;
    const std::int64_t index = channel->get<std::int64_t>();
    const ChannelLimits limits{low->get<double>(), high->get<double>()};
    // Channel 1 belongs to slot 0, so 0 and MaxChannels + 1 are both refused before the value is
    // used as an index.
    if (index < 1 || index > static_cast<std::int64_t>(MaxChannels)) return false;
    // The finite test is separate because a NaN would slip through low > high, which is false for
    // it. Equal limits are allowed.
    if (!std::isfinite(limits.low) || !std::isfinite(limits.high) || limits.low > limits.high) return false;
    // If a channel is listed twice, the later entry wins.
    metadata.limits[static_cast<std::size_t>(index - 1)] = limits;
  }
  return true;
}

bool ReadFailedPackets(const Json& object, RecordMetadata& metadata) {
  const auto found = object.find("failed_packets");
  if (found == object.end()) return true;
  if (!found->is_array()) return false;
  for (const Json& entry : *found) {
    // The parser stores non-negative integers as unsigned, so -1 and 3.5 fail here, as does
    // anything above 4294967295.
    if (!entry.is_number_unsigned() || entry.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
      return false;
    metadata.failedPackets.push_back(entry.get<std::uint32_t>());
  }
  return true;
}

}  // namespace

std::string MetadataToJson(const RecordMetadata& metadata) {
  // Explicitly an array: with no limits set, a default Json would be written as null, which
  // ReadLimits rejects.
  Json limits = Json::array();
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    if (const auto& channel = metadata.limits[c]) {
      // Channels without limits are left out, so each entry carries its own number: slot 2 is
      // written as channel 3.
      limits.push_back({{"channel", c + 1}, {"low", channel->low}, {"high", channel->high}});
    }
  }
  // ordered_json keeps the keys in this order, so the same metadata gives the same text.
  Json json = {{"utc_offset_s", metadata.utcOffsetSeconds},
               {"zone", metadata.zone},
               {"downloaded_at", metadata.downloadedAt},
               {"program", metadata.program},
               {"model", metadata.model},
               {"firmware", metadata.firmware},
               {"device_type", metadata.deviceType},
               {"limits", limits}};
  // Only where some packet failed, so files of clean downloads read as before.
  if (!metadata.failedPackets.empty()) json["failed_packets"] = metadata.failedPackets;
  // Texts come from the logger; a byte that is not UTF-8 must not stop the save.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<RecordMetadata> MetadataFromJson(std::string_view text) {
  // The last argument turns exceptions off; malformed text gives a discarded value, tested next.
  const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  RecordMetadata metadata;
  // Stops at the first reader that fails; what the earlier ones filled in is dropped with the
  // local metadata.
  const bool ok = ReadInteger(json, "utc_offset_s", metadata.utcOffsetSeconds) &&
                  ReadText(json, "zone", metadata.zone) && ReadText(json, "downloaded_at", metadata.downloadedAt) &&
                  ReadText(json, "program", metadata.program) && ReadText(json, "model", metadata.model) &&
                  ReadText(json, "firmware", metadata.firmware) &&
                  ReadInteger(json, "device_type", metadata.deviceType) && ReadLimits(json, metadata) &&
                  ReadFailedPackets(json, metadata);
  if (!ok) return std::nullopt;
  return metadata;
}

}  // namespace tarvin
