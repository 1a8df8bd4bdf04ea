/*
 * Checks that the seal in a record file's trailer exposes later edits and tells which part was
 * edited. The fixture reads a hand-written file, makes an installation key and writes the readings
 * back sealed; that order matters, because the writer needs both the filled state and the key.
 * Tests then pass altered or untouched bytes through Check, which writes them to disk, asks for
 * the verdict and confirms that the file still opens. Files without a seal and copies that name
 * their source go through the same helper.
 */
#include "core/records/RecordSeal.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/crypto/InstallationKey.h"
#include "core/crypto/Sha256.h"
#include "core/records/Crc32.h"
#include "core/records/MetadataTrailer.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

// The hand-written file: 85 header bytes, then three rows of 22 bytes.
constexpr std::size_t HeaderSize = 85;
// 85 + 66 = 151, so the trailer begins at offset 151 and everything before it is header and
// readings.
constexpr std::size_t ReadingsEnd = HeaderSize + 3 * 22;

// Builds a trailer from 8 bytes of mark, a 2-byte 1, the JSON's length in 4 bytes, the JSON, and
// its CRC in 4 bytes. Length and CRC are taken from the given text, so edited JSON of another size
// still gives a well-formed trailer.
std::string Trailer(std::string_view json) {
  testing::HandBytes b;
  b.raw("TRVDMETA").le16(1).le32(static_cast<std::uint32_t>(json.size())).raw(json).le32(Crc32(json));
  return b.str();
}

// The JSON starts after 8 + 2 + 4 = 14 bytes, and 18 is that 14 plus the closing 4-byte CRC. This
// holds only if nothing follows the trailer.
std::string TrailerJson(const std::string& file) { return file.substr(ReadingsEnd + 14, file.size() - ReadingsEnd - 18); }

// `file` with its trailer's JSON edited and its check sum made to fit, as a
// careful forger would.
std::string WithJson(const std::string& file, const std::string& from, const std::string& to) {
  std::string json = TrailerJson(file);
  const std::size_t at = json.find(from);
  // Prints the missing text before replace throws std::out_of_range on npos.
  EXPECT_NE(at, std::string::npos) << from;
  json.replace(at, from.size(), to);
  // Header and readings come from the passed file, so a reading altered beforehand stays altered.
  return file.substr(0, ReadingsEnd) + Trailer(json);
}

class RecordSealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteFile(folder / "hand.trvd", testing::HandCurrentLayoutFile());
    state->OpenFilePath = (folder / "hand.trvd").string();
    ASSERT_TRUE(RecordFileReader(*state, false).ok());
    auto made = InstallationKey::OpenOrCreate(folder / "settings");
    ASSERT_TRUE(made) << made.error();
    key = made.value();
    RecordMetadata metadata;
    metadata.downloadedAt = "20240305141500";
    metadata.zone = "Europe/Berlin";
    metadata.limits[0] = ChannelLimits{2.0, 8.0};
    state->FileMetadata = metadata;
    ASSERT_TRUE(RecordFileWriter(*state, sealedPath, ExistingFile::Replace, nullptr,
                                 Provenance{.fromLogger = true, .sealKey = key.get()}));
    sealed = testing::ReadFile(sealedPath);
    // The hash stops where the trailer begins, since the trailer records this very hash and cannot
    // be covered by it.
    sealedHash = HexText(Sha256(std::string_view(sealed).substr(0, ReadingsEnd)));
  }

  // Returns a default SealCheck when the check itself fails, so the caller's expectations still
  // run after the failure is recorded. An empty `trusted` stands for having no key to compare
  // with.
  SealCheck Check(const std::string& bytes, const std::optional<PublicKey>& trusted) {
    const auto file = folder / "checked.trvd";
    testing::WriteFile(file, bytes);
    const Result<SealCheck> check = CheckRecordFileSeal(file, trusted);
    EXPECT_TRUE(check) << check.error();
    // Whatever the seal says, the file opens as before.
    auto reader = std::make_unique<LoggerState>();
    reader->OpenFilePath = file.string();
    EXPECT_TRUE(RecordFileReader(*reader, false).ok());
    return check ? check.value() : SealCheck{};
  }

  TempFolder temp;
  // Members are initialised in the order declared: folder needs temp, and sealedPath needs folder.
  const std::filesystem::path folder = temp.path();
  const std::filesystem::path sealedPath = folder / "sealed.trvd";
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  // Held for the whole test, because the writer gets a bare pointer to it and the tests take the
  // trusted public key from it.
  std::shared_ptr<const InstallationKey> key;
  std::string sealed;
  std::string sealedHash;
};

TEST_F(RecordSealTest, AFreshSaveIsSealedAndItsBytesAreThePlainLayout) {
  EXPECT_EQ(sealed.substr(0, ReadingsEnd), testing::HandCurrentLayoutFile());
  const SealCheck check = Check(sealed, key->Public());
  EXPECT_EQ(check.state, SealState::Sealed) << check.why;
  EXPECT_EQ(check.sha256, sealedHash);
  EXPECT_EQ(check.sealedSha256, sealedHash);
  EXPECT_EQ(check.keyFingerprint, key->Public().Fingerprint());
  EXPECT_EQ(check.downloadedAt, "20240305141500");
  // The state was filled from hand.trvd, yet no source is named, because SetUp saves with
  // fromLogger set.
  EXPECT_FALSE(check.derivedFrom);
}

TEST_F(RecordSealTest, EachChangeIsNamed) {
  std::string reading = sealed, name = sealed, trailerByte = sealed;
  // Flipping one bit guarantees a different byte whatever stood there.
  reading[HeaderSize + 14] ^= 0x01;  // the first reading's first value
  name[0] = 'X';                     // the logger name
  // Only the case of one letter changes, so the length holds but the CRC no longer fits the JSON.
  trailerByte[sealed.find("Europe")] = 'e';
  // The recorded hash is made to match the altered readings, so comparing the two finds nothing.
  // The trailer is what gets reported, since its JSON is no longer the text that was sealed.
  const std::string readingAndHash = WithJson(reading, sealedHash, HexText(Sha256(std::string_view(reading).substr(0, ReadingsEnd))));
  // The three flags are the expected readingsChanged, headerChanged and trailerChanged, and each
  // case sets exactly one. The last case cuts just the final CRC byte: a trailer broken like that
  // must count as Changed, not as NotSealed.
  const struct {
    const char* what;
    std::string bytes;
    bool readings, header, trailer;
  } cases[] = {
      {"a reading", reading, true, false, false},
      {"the logger name", name, false, true, false},
      {"a trailer byte", trailerByte, false, false, true},
      {"the download time, check sum mended", WithJson(sealed, "20240305141500", "20240305141501"), false, false, true},
      {"a limit, check sum mended", WithJson(sealed, "\"low\":2.0", "\"low\":1.0"), false, false, true},
      {"a reading and the sealed hash", readingAndHash, false, false, true},
      {"a seal dropped from the trailer", sealed.substr(0, sealed.size() - 1), false, false, true},
  };
  for (const auto& c : cases) {
    const SealCheck check = Check(c.bytes, key->Public());
    EXPECT_EQ(check.state, SealState::Changed) << c.what;
    EXPECT_EQ(check.readingsChanged, c.readings) << c.what;
    EXPECT_EQ(check.headerChanged, c.header) << c.what;
    EXPECT_EQ(check.trailerChanged, c.trailer) << c.what << ": " << check.why;
    EXPECT_FALSE(check.unknownKey) << c.what;
  }
}

TEST_F(RecordSealTest, MalformedSealFieldsAreNamed) {
  const std::string json = TrailerJson(sealed);
  // The 13 skipped characters are the quoted name, the colon and the opening quote; 128 hex digits
  // make 64 bytes. Cutting 4 digits leaves 124, the 62 bytes named below, while writing zz over
  // the first two keeps the length right, so the hex test is the one that fails.
  const std::string signature = json.substr(json.find("\"signature\":\"") + 13, 128);
  // The last case replaces everything from the seal to the end of the JSON, so its new text has to
  // bring the outer object's closing brace along.
  const struct {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"short signature", WithJson(sealed, signature, signature.substr(4)),
       "the seal's signature is 62 bytes long, not 64."},
      {"no hex", WithJson(sealed, signature, "zz" + signature.substr(2)), "the seal's signature is not hex digits."},
      {"no header hash", WithJson(sealed, "\"header_sha256\"", "\"other\""), "the seal has no header_sha256."},
      {"not an object", WithJson(sealed, json.substr(json.find("\"seal\":")), "\"seal\":\"x\"}"),
       "the seal is not a JSON object."},
  };
  for (const auto& c : cases) {
    const SealCheck check = Check(c.bytes, key->Public());
    EXPECT_EQ(check.state, SealState::Changed) << c.what;
    EXPECT_TRUE(check.trailerChanged) << c.what;
    EXPECT_EQ(check.why, c.why) << c.what;
  }
}

// An unfamiliar key gives Changed with unknownKey set but no part marked, because the bytes
// themselves were not touched. The fingerprint reported is that of the key that sealed the file,
// not of the trusted one. Passing no trusted key at all sets unknownKey as well.
TEST_F(RecordSealTest, AnotherInstallationsSealNeedsItsKey) {
  const auto other = InstallationKey::OpenOrCreate(folder / "other");
  ASSERT_TRUE(other);
  const SealCheck withOther = Check(sealed, other.value()->Public());
  EXPECT_EQ(withOther.state, SealState::Changed);
  EXPECT_TRUE(withOther.unknownKey);
  EXPECT_FALSE(withOther.readingsChanged || withOther.headerChanged || withOther.trailerChanged);
  EXPECT_EQ(withOther.keyFingerprint, key->Public().Fingerprint());
  EXPECT_TRUE(Check(sealed, std::nullopt).unknownKey);
}

TEST_F(RecordSealTest, FilesWithoutASealAreNotSealed) {
  EXPECT_EQ(Check(testing::HandCurrentLayoutFile(), key->Public()).state, SealState::NotSealed);
  EXPECT_EQ(Check(testing::HandEarlierLayoutFile(), key->Public()).state, SealState::NotSealed);
  // This trailer is intact and merely lacks a seal, so unlike a damaged one it must not count as
  // Changed.
  std::string unsealed;
  AppendMetadataTrailer(*state->FileMetadata, unsealed);
  EXPECT_EQ(Check(testing::HandCurrentLayoutFile() + unsealed, key->Public()).state, SealState::NotSealed);
}

// A copy (a query's file, a converted copy) carries no seal of its own but
// names the sealed file it came from.
TEST_F(RecordSealTest, ACopyIsNotSealedAndNamesItsSealedOriginal) {
  ASSERT_TRUE(RecordFileWriter(*state, folder / "copy.trvd"));  // state->OpenFilePath: the sealed file
  const SealCheck copy = Check(testing::ReadFile(folder / "copy.trvd"), key->Public());
  EXPECT_EQ(copy.state, SealState::NotSealed);
  ASSERT_TRUE(copy.derivedFrom);
  EXPECT_EQ(copy.derivedFrom->file, "sealed.trvd");
  EXPECT_EQ(copy.derivedFrom->sha256, sealedHash);
  // A copy of the copy still names the sealed original.
  ASSERT_TRUE(RecordFileWriter(*state, folder / "copy2.trvd"));
  // The source must read sealed.trvd and not copy.trvd, so the origin has to travel with the copy
  // instead of being the last file written.
  const SealCheck second = Check(testing::ReadFile(folder / "copy2.trvd"), key->Public());
  ASSERT_TRUE(second.derivedFrom);
  EXPECT_EQ(second.derivedFrom->file, "sealed.trvd");
  EXPECT_EQ(second.derivedFrom->sha256, sealedHash);
  // Readings from an unsealed file name it without a hash.
  state->OpenFilePath = (folder / "hand.trvd").string();
  ASSERT_TRUE(RecordFileWriter(*state, folder / "copy3.trvd"));
  const SealCheck third = Check(testing::ReadFile(folder / "copy3.trvd"), key->Public());
  ASSERT_TRUE(third.derivedFrom);
  EXPECT_EQ(third.derivedFrom->file, "hand.trvd");
  EXPECT_TRUE(third.derivedFrom->sha256.empty());
}

}  // namespace
}  // namespace tarvin
