/*
 * Signs the contents of a record file and later works out which part of it changed.
 * SealTrailerJson hashes header and readings, signs the digests together with the other trailer
 * fields and stores the outcome under "seal". CheckRecordSeal hashes again, takes "seal" out and
 * dumps the remaining fields to rebuild the signed message, so both directions must keep using the
 * same Dump and SignedBytes. DerivationOf and WithDerivedFrom carry the name and hash of the
 * original into copies, which are not sealed themselves.
 */
#include "core/records/RecordSeal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/base/ByteWriter.h"
#include "core/crypto/InstallationKey.h"
#include "core/crypto/Sha256.h"
#include "core/records/MetadataTrailer.h"
#include "core/records/RecordFileParser.h"

namespace tarvin {
namespace {

using Json = nlohmann::ordered_json;

// Both constants enter the signed message but are not stored in the seal, so changing either makes
// the signatures of existing files fail.
constexpr std::string_view SealMagic{"TRVDSEAL", 8};
constexpr std::uint16_t SealVersion = 1;

// whole covers header and readings but not the trailer, which holds the digest and so cannot be
// part of it.
struct SealDigests {
  Sha256Digest whole{};
  Sha256Digest header{};
};

// One pass over the file: the header's digest is taken on the way.
SealDigests Digests(std::string_view file, std::size_t headerSize) {
  Sha256Stream stream;
  stream.Update(file.substr(0, headerSize));
  SealDigests digests;
  // Peek must leave the stream usable, because the readings are added to the same hash afterwards.
  digests.header = stream.Peek();
  stream.Update(file.substr(headerSize));
  digests.whole = stream.Peek();
  return digests;
}

std::string_view DigestBytes(const Sha256Digest& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// This text is what gets signed, so a change in spacing, key order or escaping would break
// existing seals. Bytes that are not UTF-8 are replaced rather than raising an exception.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Everything before the fields has a fixed size, 8 + 2 + 32 + 32 = 74 bytes, so the parts cannot
// run into each other although no lengths are stored.
std::string SignedBytes(const SealDigests& digests, std::string_view fields) {
  std::string message;
  ByteWriter out(message);
  out.WriteFixed(SealMagic, SealMagic.size());
  out.Write<std::uint16_t>(SealVersion);
  out.WriteBytes(DigestBytes(digests.whole));
  out.WriteBytes(DigestBytes(digests.header));
  out.WriteBytes(fields);
  return message;
}

// The seal's fields as they were read; `why` set when one is missing or of the wrong size.
struct StoredSeal {
  SealDigests digests;
  std::string keyFingerprint;
  Ed25519Signature signature{};
  std::string why;
};

// The size is taken from the target array: 62 hex digits for a 32-byte digest decode to 31 bytes
// and are refused with both sizes in the message. The field is written only on success.
template <std::size_t Size>
bool ReadHexField(const Json& seal, const char* name, std::array<std::uint8_t, Size>& field, std::string& why) {
  const auto found = seal.find(name);
  std::string bytes;
  if (found == seal.end() || !found->is_string()) {
    why = std::string("the seal has no ") + name + ".";
  } else if (!FromHexText(found->get<std::string>(), bytes)) {
    why = std::string("the seal's ") + name + " is not hex digits.";
  } else if (bytes.size() != Size) {
    why = std::string("the seal's ") + name + " is " + std::to_string(bytes.size()) + " bytes long, not " +
          std::to_string(Size) + ".";
  } else {
    std::copy(bytes.begin(), bytes.end(), field.begin());
    return true;
  }
  return false;
}

StoredSeal ReadSeal(const Json& seal) {
  StoredSeal stored;
  if (!seal.is_object()) {
    stored.why = "the seal is not a JSON object.";
    return stored;
  }
  std::array<std::uint8_t, 32> fingerprint{};
  if (ReadHexField(seal, "sha256", stored.digests.whole, stored.why) &&
      ReadHexField(seal, "header_sha256", stored.digests.header, stored.why) &&
      ReadHexField(seal, "key_fingerprint", fingerprint, stored.why) &&
      ReadHexField(seal, "signature", stored.signature, stored.why)) {
    // Encoded again from the bytes, so the later comparison uses HexText's spelling and not the
    // file's.
    stored.keyFingerprint = HexText(fingerprint);
  }
  return stored;
}

// A part that is missing or not a string stays empty; only a missing or non-object "derived_from"
// gives nullopt.
std::optional<DerivedFrom> ReadDerivedFrom(const Json& trailer) {
  const auto from = trailer.find("derived_from");
  if (from == trailer.end() || !from->is_object()) return std::nullopt;
  const auto file = from->find("file");
  const auto hash = from->find("sha256");
  DerivedFrom derived;
  if (file != from->end() && file->is_string()) derived.file = file->get<std::string>();
  if (hash != from->end() && hash->is_string()) derived.sha256 = hash->get<std::string>();
  return derived;
}

// Whether bytes that hold no readable trailer held a sealed one.
bool LooksSealed(std::string_view afterReadings) { return afterReadings.find("\"seal\"") != std::string_view::npos; }

void CompareSeal(const StoredSeal& stored, const SealDigests& now, std::string_view fields,
                 const std::optional<PublicKey>& trusted, SealCheck& check) {
  check.keyFingerprint = stored.keyFingerprint;
  check.sealedSha256 = HexText(stored.digests.whole);
  check.headerChanged = stored.digests.header != now.header;
  // whole includes the header, so a changed header alters both digests. Readings are reported as
  // changed only when the header still matches; with a changed header nothing is said about them.
  check.readingsChanged = !check.headerChanged && stored.digests.whole != now.whole;
  // Without the matching key the signature is not checked at all, so trailerChanged stays false
  // here even though the trailer is unconfirmed.
  if (!trusted || trusted->Fingerprint() != stored.keyFingerprint) {
    check.unknownKey = true;
    // The signature is verified over the stored digests, not the fresh ones; an edited reading
    // therefore shows as readingsChanged and does not also blame the trailer.
    check.why = "signed by an unknown key.";
  } else if (!trusted->Verifies(SignedBytes(stored.digests, fields), stored.signature)) {
    check.trailerChanged = true;
    check.why = "the seal's signature does not match the trailer.";
  }
}

}  // namespace

std::string SealTrailerJson(std::string_view file, std::size_t headerSize, std::string_view fields,
                            const InstallationKey& key) {
  // Throws when fields is not valid JSON, so callers must pass text that was produced as JSON.
  Json json = Json::parse(fields.begin(), fields.end());
  // Signed in the form a check will rebuild by parsing and dumping, not in the form the caller
  // happened to pass.
  const std::string canonical = Dump(json);
  const SealDigests digests = Digests(file, headerSize);
  const Ed25519Signature signature = key.Sign(SignedBytes(digests, canonical));
  json["seal"] = {{"sha256", HexText(digests.whole)},
                  {"header_sha256", HexText(digests.header)},
                  {"key_fingerprint", key.Public().Fingerprint()},
                  {"signature", HexText(signature)}};
  return Dump(json);
}

SealCheck CheckRecordSeal(std::string_view file, const ParsedRecordFile& parsed,
                          const std::optional<PublicKey>& trusted) {
  const std::string_view after = parsed.afterReadings;
  // Works only if parsed views into this same file buffer: the distance to the first row is the
  // header length. With a 111-byte header and 100 rows of 30 bytes, readingsEnd is 3111 and the
  // trailer starts there.
  const std::size_t headerSize = static_cast<std::size_t>(parsed.readings.data() - file.data());
  const std::size_t readingsEnd = headerSize + parsed.readings.size();
  const SealDigests now = Digests(file.substr(0, readingsEnd), headerSize);
  SealCheck check;
  check.sha256 = HexText(now.whole);
  if (after.empty()) return check;
  const Result<std::string_view> text = TrailerJsonText(after);
  Json json = text ? Json::parse(text->begin(), text->end(), nullptr, false) : Json();
  if (!text || json.is_discarded() || !json.is_object()) {
    // Unreadable trailer bytes count as a change only if they still contain the word "seal" in
    // quotes; otherwise the file is treated like one without a seal.
    if (!LooksSealed(after)) return check;
    check.state = SealState::Changed;
    check.trailerChanged = true;
    check.why = text ? "the trailer is not a JSON object." : "the trailer is damaged: " + text.error();
    return check;
  }
  // Read before looking for the seal, since unsealed copies carry it too.
  check.derivedFrom = ReadDerivedFrom(json);
  const auto seal = json.find("seal");
  if (seal == json.end()) return check;
  if (const auto at = json.find("downloaded_at"); at != json.end() && at->is_string()) {
    check.downloadedAt = at->get<std::string>();
  }
  const StoredSeal stored = ReadSeal(*seal);
  // Must follow ReadSeal, because erasing invalidates the seal iterator, and precede the Dump
  // below, because the signature was made without this key.
  json.erase("seal");
  // Assumed until every comparison has passed.
  check.state = SealState::Changed;
  if (!stored.why.empty()) {
    check.trailerChanged = true;
    check.why = stored.why;
    return check;
  }
  CompareSeal(stored, now, Dump(json), trusted, check);
  if (!check.unknownKey && !check.headerChanged && !check.readingsChanged && !check.trailerChanged) {
    check.state = SealState::Sealed;
  }
  return check;
}

DerivedFrom DerivationOf(const std::filesystem::path& original) {
  DerivedFrom from{original.filename().string(), {}};
  // With no key given, even an intact seal ends as Changed with unknownKey set, which is why the
  // test below asks for anything but NotSealed instead of Sealed. A file that cannot be read
  // yields just its name.
  const Result<SealCheck> check = CheckRecordFileSeal(original, std::nullopt);
  if (!check) return from;
  // Only the hash a seal records is the original's; a copy's own hash proves nothing.
  if (check->state != SealState::NotSealed && !check->trailerChanged) return {from.file, check->sealedSha256};
  // A copy of a copy keeps pointing at the first file: if b came from a, then c made from an
  // unsealed b names a.
  if (check->derivedFrom) return *check->derivedFrom;
  return from;
}

std::string WithDerivedFrom(std::string_view fields, const DerivedFrom& from) {
  Json json = Json::parse(fields.begin(), fields.end());
  Json derived = {{"file", from.file}};
  if (!from.sha256.empty()) derived["sha256"] = from.sha256;
  // Replaces an earlier "derived_from" if the fields have one.
  json["derived_from"] = std::move(derived);
  return Dump(json);
}

std::string SealVerdict(const SealCheck& check) {
  switch (check.state) {
    case SealState::Sealed: return "Unchanged since download";
    case SealState::NotSealed: return "Not sealed";
    case SealState::Changed: break;
  }
  const bool changed = check.readingsChanged || check.headerChanged || check.trailerChanged;
  // An unknown key is the verdict only when nothing else differs; once a hash mismatch is found,
  // the change is reported instead.
  return changed || !check.unknownKey ? "Changed after download" : "Sealed by an unknown key";
}

Result<SealCheck> CheckRecordFileSeal(const std::filesystem::path& file, const std::optional<PublicKey>& trusted) {
  // Has to live until the check is done, because the parsed fields view into it.
  LargeBuffer bytes;
  const Result<ParsedRecordFile> parsed = ReadRecordFile(file, bytes);
  if (!parsed) return Failure{parsed.error()};
  return CheckRecordSeal(std::string_view(bytes.data(), bytes.size()), parsed.value(), trusted);
}

Result<SealCheck> CheckSealWithOwnKey(const std::filesystem::path& file, const std::filesystem::path& keyFolder) {
  std::optional<PublicKey> own;
  // A key that cannot be read is not an error: the check runs without one, and a sealed file is
  // then reported as signed by an unknown key.
  if (Result<PublicKey> key = InstallationKey::PublicKeyIn(keyFolder)) own = key.value();
  return CheckRecordFileSeal(file, own);
}

}  // namespace tarvin
