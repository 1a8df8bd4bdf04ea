/*
 * Checks the metadata trailer that follows the readings in a record file: where it starts, how it
 * is built, and what the reader does when it is damaged or newer. SetUp loads a handwritten file
 * without a trailer into the shared LoggerState. Tests then either write that state with metadata
 * added, or append a trailer to the plain bytes and load the result. Loading puts readings and
 * metadata into the state, while the returned LoadedRecord carries the note for the user.
 */
#include "core/records/MetadataTrailer.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/records/Crc32.h"
#include "core/records/RecordMetadataJson.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

// Fills each field that ExpectSame compares, with limits on two channels only, so that a round
// trip also shows whether the other channels stay without limits.
RecordMetadata ColdRoomMetadata() {
  RecordMetadata m;
  m.utcOffsetSeconds = 3600;
  m.zone = "Europe/Berlin";
  m.downloadedAt = "20240305141500";
  m.program = "Tarvin 1.4.0";
  m.model = "TH-20 \xE6\xB8\xA9";  // UTF-8 beyond ASCII survives
  m.firmware = "V1.2";
  m.deviceType = 7;
  m.limits[0] = ChannelLimits{2.0, 8.0};
  m.limits[1] = ChannelLimits{-10.5, 90.25};
  m.failedPackets = {2, 5};
  return m;
}

void ExpectSame(const RecordMetadata& got, const RecordMetadata& want) {
  EXPECT_EQ(got.utcOffsetSeconds, want.utcOffsetSeconds);
  EXPECT_EQ(got.zone, want.zone);
  EXPECT_EQ(got.downloadedAt, want.downloadedAt);
  EXPECT_EQ(got.program, want.program);
  EXPECT_EQ(got.model, want.model);
  EXPECT_EQ(got.firmware, want.firmware);
  EXPECT_EQ(got.deviceType, want.deviceType);
  EXPECT_EQ(got.failedPackets, want.failedPackets);
  // Goes through all channels, not just those with limits, so a limit stored under the wrong
  // channel is noticed. The ASSERT comes before the values are read because either side may be
  // empty.
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    ASSERT_EQ(got.limits[c].has_value(), want.limits[c].has_value()) << c;
    if (!want.limits[c]) continue;
    EXPECT_EQ(got.limits[c]->low, want.limits[c]->low);
    EXPECT_EQ(got.limits[c]->high, want.limits[c]->high);
  }
}

// Reads four bytes, lowest first, by starting at the highest: 01 02 00 00 gives 0x0201, or 513.
// The cast to an unsigned byte keeps values from 0x80 up from being sign-extended into the higher
// bits.
std::uint32_t Le32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

class MetadataTrailerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto file = folder / "hand.trvd";
    testing::WriteFile(file, plain);
    state->OpenFilePath = file.string();
    ASSERT_TRUE(RecordFileReader(*state, false).ok());
  }
  // Replaces the contents of state with those of the given bytes. Checks on the readings therefore
  // look at state, not at the returned value.
  Result<LoadedRecord> Load(std::string_view bytes) {
    const auto file = folder / "loaded.trvd";
    testing::WriteFile(file, bytes);
    state->OpenFilePath = file.string();
    return RecordFileReader(*state, false);
  }

  // Must stay ahead of folder, which is initialised from it; members are built in the order they
  // are declared.
  TempFolder temp;
  const std::filesystem::path folder = temp.path();
  const std::string plain = testing::HandCurrentLayoutFile();
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
};

// The trailer tests compute their sums with this same function, so only this fixed value ties them
// to the standard CRC-32.
TEST(Crc32, MatchesTheStandardCheckValue) { EXPECT_EQ(Crc32("123456789"), 0xCBF43926u); }

// A reader that knows only the plain layout finds every byte where it was and
// stops at the last reading; the trailer is what follows, tagged and checked.
TEST_F(MetadataTrailerTest, FollowsTheReadingsAndChangesNoByteOfTheLayout) {
  EXPECT_FALSE(state->FileMetadata.has_value());
  state->FileMetadata = ColdRoomMetadata();
  const auto out = folder / "with.trvd";
  ASSERT_TRUE(RecordFileWriter(*state, out));
  const std::string bytes = testing::ReadFile(out);

  // The plain layout's own arithmetic: header, type words, serial, kinds,
  // units, decimals, then n rows of 14 + 4N bytes.
  const std::size_t n = Le32(bytes, 29), channels = Le32(bytes, 33);
  // The count lies at 29 and the channel number at 33, right after the 24 and 5 bytes that open
  // the file. Two channels and three readings would give 59 + 26 + 66 = 151 bytes.
  const std::size_t readingsEnd = 24 + 5 + 12 + 8 + 10 + channels * (1 + 8 + 4) + n * (14 + 4 * channels);
  ASSERT_EQ(readingsEnd, plain.size());
  EXPECT_EQ(bytes.substr(0, readingsEnd), plain);

  const std::string_view trailer = std::string_view(bytes).substr(readingsEnd);
  // A trailer without text takes 18 bytes: 8 for the tag, 2 for the version, 4 for the length and
  // 4 for the check sum.
  ASSERT_GT(trailer.size(), 18u);
  EXPECT_EQ(trailer.substr(0, 8), "TRVDMETA");
  EXPECT_EQ(static_cast<std::uint8_t>(trailer[8]) | static_cast<std::uint8_t>(trailer[9]) << 8, 1);
  const std::uint32_t length = Le32(trailer, 10);
  ASSERT_EQ(trailer.size(), 14 + length + 4);
  const std::string_view json = trailer.substr(14, length);
  EXPECT_EQ(json.front(), '{');
  EXPECT_NE(json.find("\"zone\":\"Europe/Berlin\""), std::string_view::npos);
  EXPECT_NE(json.find("\"failed_packets\":[2,5]"), std::string_view::npos);
  // The sum covers the JSON text alone, not the tag, version or length before it.
  EXPECT_EQ(Le32(trailer, 14 + length), Crc32(json));

  // And the program reads it back, readings and metadata alike.
  state->FileMetadata.reset();
  const Result<LoadedRecord> loaded = Load(bytes);
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_TRUE(loaded->note.empty());
  EXPECT_EQ(state->ReadingCount, 3);
  EXPECT_EQ(state->ReadingValues[2][1], 47.75f);
  ASSERT_TRUE(state->FileMetadata.has_value());
  ExpectSame(*state->FileMetadata, ColdRoomMetadata());
}

// The earlier layout leaves the metadata out even when the state has some, and the current layout
// without metadata gives exactly the plain file, with no empty trailer.
TEST_F(MetadataTrailerTest, OnlyTheCurrentLayoutCarriesIt) {
  state->FileMetadata = ColdRoomMetadata();
  std::string earlier;
  ASSERT_TRUE(EncodeRecordFile(*state, RecordLayout::Earlier, earlier));
  EXPECT_EQ(earlier.find("TRVDMETA"), std::string::npos);
  state->FileMetadata.reset();
  std::string withoutMetadata;
  ASSERT_TRUE(EncodeRecordFile(*state, RecordLayout::Current, withoutMetadata));
  EXPECT_EQ(withoutMetadata, plain);
}

// Builds a trailer whose length and check sum are right for any text, so a rejection must come
// from the version or the text.
std::string Trailer(std::string_view json, std::uint16_t version = 1) {
  testing::HandBytes b;
  b.raw("TRVDMETA").le16(version).le32(static_cast<std::uint32_t>(json.size())).raw(json).le32(Crc32(json));
  return b.str();
}

// Each case spoils one thing. Whatever it is, loading must succeed with all three readings, no
// metadata and a note.
TEST_F(MetadataTrailerTest, DamagedMetadataIsIgnoredWithANoteAndTheReadingsLoad) {
  std::string good;
  AppendMetadataTrailer(ColdRoomMetadata(), good);
  std::string badCrc = good;
  // Index 20 lies in the JSON text, which starts at 14, so the text no longer fits the stored sum.
  badCrc[20] ^= 0x01;
  const struct {
    const char* what;
    std::string trailer;
  } cases[] = {
      {"cut inside the header", good.substr(0, 11)},
      {"cut inside the text", good.substr(0, good.size() - 10)},
      {"check sum wrong", badCrc},
      {"unknown bytes", "garbage after the readings"},
      {"newer version", Trailer("{}", 2)},
      {"version 0", Trailer("{}", 0)},
      {"not JSON", Trailer("{\"zone\":")},
      {"not an object", Trailer("[1,2]")},
      {"wrong kind of value", Trailer(R"({"utc_offset_s":"one hour"})")},
      {"limits out of range", Trailer(R"({"limits":[{"channel":9,"low":1,"high":2}]})")},
      {"low above high", Trailer(R"({"limits":[{"channel":1,"low":9,"high":2}]})")},
      {"failed packets not numbers", Trailer(R"({"failed_packets":["two"]})")},
      {"length past the end", good.substr(0, 10) + std::string("\xFF\xFF\xFF\x7F", 4) + good.substr(14)},
  };
  for (const auto& c : cases) {
    // Old metadata is put in before each load to show that a rejected trailer also clears what the
    // state held before.
    state->FileMetadata = ColdRoomMetadata();
    const Result<LoadedRecord> loaded = Load(plain + c.trailer);
    ASSERT_TRUE(loaded.ok()) << c.what << ": " << loaded.error();
    EXPECT_FALSE(state->FileMetadata.has_value()) << c.what;
    EXPECT_NE(loaded->note.find("metadata was ignored"), std::string::npos) << c.what;
    EXPECT_EQ(state->ReadingCount, 3) << c.what;
    EXPECT_EQ(state->ReadingValues[2][0], 22.5f) << c.what;
  }
}

// Both versions have a valid length and sum, so the wording depends on the number alone: 0 is
// below the known version 1, and 2 is above it.
TEST_F(MetadataTrailerTest, TheNoteTellsADamagedVersionFromANewerOne) {
  const std::pair<std::uint16_t, const char*> cases[] = {{0, "version 0 is damaged or unknown."},
                                                          {2, "version 2 is newer than this program reads."}};
  for (const auto& [version, words] : cases) {
    const Result<LoadedRecord> loaded = Load(plain + Trailer("{}", version));
    ASSERT_TRUE(loaded.ok()) << version;
    EXPECT_EQ(loaded->note, std::string("The file's metadata was ignored: ") + words);
  }
}

// An unknown key, even one holding an object, neither causes a note nor hides the known keys
// beside it.
TEST_F(MetadataTrailerTest, KeysOfLaterVersionsAreSkippedAndMissingOnesLeftEmpty) {
  const Result<LoadedRecord> loaded = Load(plain + Trailer(R"({"zone":"UTC","humidity_alarm":{"x":1}})"));
  ASSERT_TRUE(loaded.ok());
  EXPECT_TRUE(loaded->note.empty());
  ASSERT_TRUE(state->FileMetadata.has_value());
  EXPECT_EQ(state->FileMetadata->zone, "UTC");
  EXPECT_FALSE(state->FileMetadata->HasLimits());
  // A download without failed packets writes the keys it always wrote.
  EXPECT_EQ(MetadataToJson(RecordMetadata{}).find("failed_packets"), std::string::npos);
}

}  // namespace
}  // namespace tarvin
