/*
 * Checks the writing of logger records against files built by hand, so an error shared by the
 * writer and the reader cannot hide itself. The fixture loads a hand-made file into one shared
 * state through the reader. A test then changes that state, writes or encodes it, and compares raw
 * bytes or reads the result into a second, fresh state. Channel, name and unit changes come after
 * the load, while the dew point switch is set before it. The last test leaves files out and checks
 * the length prefix in memory.
 */
#include "core/records/RecordFileWriter.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/records/LengthPrefixedString.h"
#include "core/records/RecordFileReader.h"
#include "core/state/LoggerState.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

class RecordFileWriterTest : public ::testing::Test {
 protected:
  // A failed ASSERT here returns from this helper only; the calling test carries on with whatever
  // state the reader left behind.
  void LoadHand(const std::string& bytes) {
    const auto file = folder / "hand.trvd";
    testing::WriteFile(file, bytes);
    state->OpenFilePath = file.string();
    ASSERT_TRUE(RecordFileReader(*state, false).ok());
  }

  // Members are initialised in the order they are declared, so temp has to stand before folder,
  // which takes its path from it.
  TempFolder temp;
  const std::filesystem::path folder = temp.path();
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
};

TEST_F(RecordFileWriterTest, WritesTheCurrentLayoutByteForByte) {
  LoadHand(testing::HandCurrentLayoutFile());
  const auto out = folder / "written.trvd";
  ASSERT_TRUE(RecordFileWriter(*state, out));
  EXPECT_EQ(testing::ReadFile(out), testing::HandCurrentLayoutFile());
  // A successful write also moves OpenFilePath from hand.trvd to the file just written.
  EXPECT_EQ(state->OpenFilePath, out.string());
}

TEST_F(RecordFileWriterTest, DocumentSaveWritesTheEarlierLayoutByteForByte) {
  state->ShowDewPoint = 1;  // keep the dew point channel
  LoadHand(testing::HandEarlierLayoutFile());
  ASSERT_TRUE(StoreRecordDocument(*state, folder / "doc.trvd"));
  EXPECT_EQ(testing::ReadFile(folder / "doc.trvd"), testing::HandEarlierLayoutFile());
}

TEST_F(RecordFileWriterTest, UnitTextsAreCutOrPaddedToEightBytes) {
  LoadHand(testing::HandCurrentLayoutFile());
  // Nine characters lose the last one, and the second field must come out as eight zero bytes, so
  // neighbouring fields keep their offsets.
  state->UnitText[0] = "123456789";
  state->UnitText[1] = "";
  std::string bytes;
  ASSERT_TRUE(EncodeRecordFile(*state, RecordLayout::Current, bytes));
  // The sum is 61, the offset of the first unit field; the 16 bytes compared there are two fields
  // of eight. A change to anything written ahead of the units changes this sum.
  const std::size_t unitsAt = 24 + 5 + 12 + 8 + 10 + 2;
  EXPECT_EQ(bytes.substr(unitsAt, 16), std::string("12345678") + std::string(8, '\0'));
}

TEST_F(RecordFileWriterTest, EightChannelFileRoundTripsWithNames) {
  LoadHand(testing::HandCurrentLayoutFile());
  state->ChannelCount = 8;
  // The names are 0, 100, 200 and so on up to 700 characters long, so one round trip covers an
  // empty name and names longer than 255 characters.
  for (std::size_t c = 0; c < 8; ++c) state->ChannelNames[c] = std::string(c * 100, 'a' + c);
  state->ReadingValues[2][7] = -1.25f;
  ASSERT_TRUE(RecordFileWriter(*state, folder / "octo.trvd"));
  // Loading into a new state ensures that the values compared come from the file and are not left
  // over from the state that wrote it. The value -1.25 has an exact float form, so plain equality
  // is enough.
  auto loaded = std::make_unique<LoggerState>();
  loaded->OpenFilePath = (folder / "octo.trvd").string();
  ASSERT_TRUE(RecordFileReader(*loaded, false).ok());
  EXPECT_EQ(loaded->ChannelNames, state->ChannelNames);
  EXPECT_EQ(loaded->ReadingValues[2][7], -1.25f);
}

TEST_F(RecordFileWriterTest, NothingIsWrittenWithoutChannels) {
  state->ChannelCount = 0;
  EXPECT_FALSE(RecordFileWriter(*state, folder / "none.trvd"));
  EXPECT_FALSE(std::filesystem::exists(folder / "none.trvd"));
}

TEST_F(RecordFileWriterTest, FailedWriteLeavesNoTemporaryFileAndTheTargetWhole) {
  LoadHand(testing::HandCurrentLayoutFile());
  // The entry inside keeps the directory from being empty, so a rename cannot replace it. The
  // second failing target has no parent folder at all.
  std::filesystem::create_directory(folder / "busy.trvd");  // cannot be replaced by a file
  testing::WriteFile(folder / "busy.trvd" / "inside", "x");
  EXPECT_FALSE(RecordFileWriter(*state, folder / "busy.trvd"));
  EXPECT_FALSE(RecordFileWriter(*state, folder / "missing" / "a.trvd"));
  EXPECT_EQ(testing::ReadFile(folder / "busy.trvd" / "inside"), "x");
  std::size_t entries = 0;
  // The iterator does not descend into busy.trvd, so a temporary file left in the folder would
  // show up as a third entry.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 2u);  // hand.trvd and busy.trvd only
}

TEST(LengthPrefixedString, PrefixWidthFollowsTheLength) {
  struct Case {
    std::size_t length;
    std::string prefix;
  };
  // Up to 254 the length is one byte. From 255 an FF byte comes first, then the length in two
  // bytes, low byte first: 255 gives FF, FF 00. From 65534 the two bytes are FF FF and four length
  // bytes follow: 70000 is 0x11170, written 70 11 01 00. Prefixes holding a zero byte are built
  // with an explicit count, because a plain literal would end at that byte.
  const Case cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xFE"},
      {255, std::string("\xFF\xFF\x00", 3)},
      {65533, "\xFF\xFD\xFF"},
      {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
      {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string text(c.length, 'x');
    std::string bytes;
    ByteWriter out(bytes);
    WriteLengthPrefixed(out, text);
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), std::string(c.prefix.data(), c.prefix.size()));
    EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);
    ByteReader in(bytes);
    EXPECT_EQ(ReadLengthPrefixed(in), std::optional<std::string_view>(text));
    // Nothing may remain, which shows that the reader used up the prefix and the text exactly.
    EXPECT_EQ(in.remaining(), 0u);
  }
}

}  // namespace
}  // namespace tarvin
