#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Result.h"
#include "core/crypto/PublicKey.h"
#include "core/records/RecordFileParser.h"

namespace tarvin {

class InstallationKey;

// A sealed record's trailer JSON (MetadataTrailer.h) holds, after the
// metadata, one more member:
//   "seal": {"sha256": H, "header_sha256": HH, "key_fingerprint": F, "signature": S}
// H   SHA-256 of the file from its first byte to the end of its last reading;
// HH  SHA-256 of the bytes before the first reading (the header: logger name,
//     firmware, counts, serial number, channels, units, decimals), so that a
//     check can tell a changed header from changed readings;
// F   the signing key's fingerprint (PublicKey::Fingerprint);
// S   the Ed25519 signature over these bytes:
//       "TRVDSEAL" | uint16 1 (little-endian) | the 32 bytes of H |
//       the 32 bytes of HH | the trailer's JSON text without its "seal"
//       member, as nlohmann::ordered_json dumps it compactly (keys in the
//       order the file holds them, no spaces, UTF-8 unescaped).
// Hashes and signature are lower-case hex. The signature covers every other
// trailer field, so the download time, limits or hashes cannot be changed
// unseen, and a seal cannot be lifted onto another record.

// `fields` (the trailer's JSON) with the seal of `file`, the bytes of a record
// up to the end of its last reading whose first `headerSize` bytes are its
// header.
std::string SealTrailerJson(std::string_view file, std::size_t headerSize, std::string_view fields,
                            const InstallationKey& key);

// A copy saved from a record file (a query's file, a Fahrenheit copy) is
// never sealed as that file was; its trailer says instead
//   "derived_from": {"file": "<name of the original>", "sha256": H}
// with H the hash the original's seal records (no "sha256" when the original
// was not sealed). A copy of a copy names the sealed original its source names.
struct DerivedFrom {
  std::string file;
  std::string sha256;
};

// What a copy of the record file `original` derives from.
DerivedFrom DerivationOf(const std::filesystem::path& original);
// `fields` (the trailer's JSON) with "derived_from".
std::string WithDerivedFrom(std::string_view fields, const DerivedFrom& from);

enum class SealState { Sealed, Changed, NotSealed };

struct SealCheck {
  SealState state = SealState::NotSealed;
  bool readingsChanged = false;
  // When the header changed, whether the readings changed too cannot be told.
  bool headerChanged = false;
  bool trailerChanged = false;
  // The seal names a key that is not the one trusted.
  bool unknownKey = false;
  // What is wrong with a seal that is not whole, in words.
  std::string why;
  std::string sha256;  // of the file as it is now, first byte to last reading
  std::string sealedSha256;    // the one the seal records
  std::string keyFingerprint;  // the one the seal names
  std::string downloadedAt;
  // For a copy, what it was made from.
  std::optional<DerivedFrom> derivedFrom;
};

// In a few words for a report or a status bar: "Unchanged since download",
// "Changed after download", "Sealed by an unknown key" or "Not sealed".
std::string SealVerdict(const SealCheck& check);

// Checks the seal of a record file, `parsed` from its bytes `file`, against
// `trusted` (none: no seal is by a known key).
SealCheck CheckRecordSeal(std::string_view file, const ParsedRecordFile& parsed,
                          const std::optional<PublicKey>& trusted);

// The same for a file on disk; fails only when it is not a record file.
Result<SealCheck> CheckRecordFileSeal(const std::filesystem::path& file, const std::optional<PublicKey>& trusted);

// Against this installation's own key, kept in `keyFolder` (when it has made one).
Result<SealCheck> CheckSealWithOwnKey(const std::filesystem::path& file, const std::filesystem::path& keyFolder);

}  // namespace tarvin
