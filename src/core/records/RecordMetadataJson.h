#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/state/RecordMetadata.h"

namespace tarvin {

// The metadata as one UTF-8 JSON object:
//   {"utc_offset_s": 3600, "zone": "Europe/Berlin", "downloaded_at": "20240305140759",
//    "program": "Tarvin 1.4.0", "model": "...", "firmware": "...", "device_type": 22,
//    "limits": [{"channel": 1, "low": 2.0, "high": 8.0}], "failed_packets": [3]}
// Channels count from 1, as the command line counts them; "failed_packets"
// is there only when a packet failed its check.
std::string MetadataToJson(const RecordMetadata& metadata);

// Reads what MetadataToJson wrote. Keys it does not know are skipped, so
// later versions may add some; nullopt when the text is not a JSON object or
// a known key holds a value of the wrong kind.
std::optional<RecordMetadata> MetadataFromJson(std::string_view json);

}  // namespace tarvin
