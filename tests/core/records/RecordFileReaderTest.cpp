/*
 * Checks the loading of record files against bytes put together by hand, so the reader is not
 * tested with the program's own writer. Most tests go through Load, which writes the bytes to a
 * temporary folder, points the state at them and runs the reader. They cover telling the current
 * layout from the earlier one, the form with channel names, the limits on the counts, and what a
 * load replaces or keeps. A failed load must leave the state unchanged, which is checked by
 * comparing fingerprints.
 */
#include "core/records/RecordFileReader.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/state/LoggerState.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

using testing::HandBytes;
using testing::HandHeader;

// Takes the whole array, zero bytes included, so a comparison also covers the padding after a
// short text.
std::string Text(const auto& field) { return std::string(field.data(), field.size()); }
std::string Stamp(const LoggerState& s, std::size_t i) { return Text(s.ReadingTimes[i]); }

class RecordFileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { state->ShowDewPoint = 1; }
  // The file name matters as well as the bytes, since its ending decides whether the readings may
  // be converted.
  Result<LoadedRecord> Load(const std::string& name, std::string_view bytes, bool keep = false) {
    const auto file = folder / name;
    testing::WriteFile(file, bytes);
    state->OpenFilePath = file.string();
    return RecordFileReader(*state, keep);
  }

  TempFolder temp;
  const std::filesystem::path folder = temp.path();
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
};

TEST_F(RecordFileReaderTest, LoadsHandWrittenCurrentLayout) {
  const Result<LoadedRecord> result = Load("ABCDEFGHIJ_20240305_1410.trvd", testing::HandCurrentLayoutFile());
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->layout, RecordLayout::Current);
  EXPECT_EQ(std::string(state->LoggerName.data()), "Cold room");
  // The name field in the file is 24 bytes long, so index 24 is the terminator that follows a name
  // of full length.
  EXPECT_EQ(state->LoggerName[24], '\0');
  // The explicit length of 5 keeps the final zero byte in the expected text; a plain literal would
  // stop before it.
  EXPECT_EQ(Text(state->FirmwareText), std::string("V1.2\0", 5));
  EXPECT_EQ(Text(state->SerialNumber), "ABCDEFGHIJ");
  EXPECT_EQ(state->DeviceTypeCode, 7);
  EXPECT_EQ(state->ChannelCount, 2u);
  EXPECT_EQ(state->ReadingCount, 3);
  EXPECT_EQ(state->TotalReadingCount, 4);
  EXPECT_EQ(state->ChannelKinds[0], 0);
  EXPECT_EQ(state->ChannelKinds[1], 1);
  EXPECT_EQ(state->UnitText[1], "%RH");
  EXPECT_EQ(state->UnitLabel[1], "%RH");  // the stored text replaces the long label too
  EXPECT_EQ(state->Decimals[0], 1);
  EXPECT_EQ(state->Decimals[1], 2);
  EXPECT_EQ(Stamp(*state, 0), "20240305140000");
  EXPECT_EQ(Stamp(*state, 2), "20240305141000");
  EXPECT_EQ(state->ReadingValues[1][0], 22.0f);
  EXPECT_EQ(state->ReadingValues[2][1], 47.75f);
  EXPECT_EQ(state->ConversionAllowed, 1);
  EXPECT_EQ(state->Statistics.headerChannelCount, 2u);
  EXPECT_EQ(state->Statistics.maximum[0], 22.5f);  // statistics recomputed
  EXPECT_EQ(state->Statistics.displayMode, SplitBands);
}

TEST_F(RecordFileReaderTest, UnequalTypeWordsMeanTheEarlierLayout) {
  state->DeviceTypeCode = 33;  // from a logger connected before
  const Result<LoadedRecord> result = Load("SN00000001_20240101_0000.trvd", testing::HandEarlierLayoutFile());
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->layout, RecordLayout::Earlier);
  EXPECT_EQ(Text(state->SerialNumber), "SN00000001");
  EXPECT_EQ(state->DeviceTypeCode, 0);  // the earlier layout has no type
  EXPECT_EQ(state->ChannelKinds[2], 7);
  EXPECT_EQ(state->UnitText[2], "DP");
  EXPECT_EQ(Stamp(*state, 1), "20240101000000");
  EXPECT_EQ(state->ReadingValues[1][2], -8.5f);
}

// A serial number whose first eight bytes are four equal words looks like the
// current layout's type words; the file's length tells the layouts apart.
TEST_F(RecordFileReaderTest, EarlierLayoutWhoseSerialLooksLikeTypeWords) {
  // Ten zero bytes, ten times "A", and "ABABABAB12", whose first eight bytes are the word "AB"
  // four times. Each would pass a check that only compared the four type words.
  for (const std::string& serial : {std::string(10, '\0'), std::string("AAAAAAAAAA"), std::string("ABABABAB12")}) {
    SCOPED_TRACE(serial);
    const Result<LoadedRecord> result = Load("earlier.trvd", testing::HandEarlierLayoutFile(serial));
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->layout, RecordLayout::Earlier);
    EXPECT_EQ(Text(state->SerialNumber), serial);
    EXPECT_EQ(state->ChannelKinds[2], 7);
    EXPECT_EQ(state->UnitText[1], "%RH");
    EXPECT_EQ(state->ReadingValues[1][2], -8.5f);
  }
}

TEST_F(RecordFileReaderTest, EightChannelsAndType39StoreNamesInsteadOfKinds) {
  // With eight channels, a length byte and a name stand where a kind byte would be, here 3 and
  // "Ch0" to "Ch7". Units, decimals and readings follow in their usual order.
  HandBytes eight = HandHeader("Octo", 1, 8, 3);
  eight.le16(5).le16(5).le16(5).le16(5).raw("OCTO000001");
  for (int c = 0; c < 8; ++c) eight.u8(3).raw("Ch" + std::to_string(c));
  for (int c = 0; c < 8; ++c) eight.padded("mV", 8);
  for (int c = 0; c < 8; ++c) eight.le32(0);
  eight.raw("20240305140000");
  for (int c = 0; c < 8; ++c) eight.f32(static_cast<float>(c));
  // Filled with a value other than 0, so the zeros expected below must come from the load.
  state->ChannelKinds.fill(4);
  ASSERT_TRUE(Load("octo.trvd", eight.str()).ok());
  for (std::size_t c = 0; c < 8; ++c) {
    EXPECT_EQ(state->ChannelKinds[c], 0) << c;
    EXPECT_EQ(state->ChannelNames[c], "Ch" + std::to_string(c));
    EXPECT_EQ(state->UnitText[c], "mV");
  }
  EXPECT_EQ(state->ReadingValues[0][7], 7.0f);

  // One channel is enough when the type is 39: the type alone also selects names. The reading
  // count is 0, so the file ends after the decimals and still loads.
  HandBytes typed = HandHeader("Named", 0, 1, 3);
  typed.le16(39).le16(39).le16(39).le16(39).raw("NAMED00001").u8(4).raw("Door").padded("Lux", 8).le32(0);
  ASSERT_TRUE(Load("named.trvd", typed.str()).ok());
  EXPECT_EQ(state->ChannelNames[0], "Door");
  EXPECT_EQ(state->ReadingCount, 0);
}

TEST_F(RecordFileReaderTest, UnitTextOfEightBytesHasNoTerminator) {
  HandBytes b = HandHeader("U", 0, 1, 3);
  // The text fills all eight bytes, so reading on to a zero byte would run into the decimals that
  // follow.
  b.le16(1).le16(1).le16(1).le16(1).raw("UUUUUUUUUU").u8(17).raw("12345678").le32(0);
  ASSERT_TRUE(Load("u.trvd", b.str()).ok());
  EXPECT_EQ(state->UnitText[0], "12345678");
}

TEST_F(RecordFileReaderTest, ConvertedCopySuffixForbidsAnotherConversion) {
  const std::string file = testing::HandCurrentLayoutFile();
  // The same bytes are loaded under both names, so the "_C" ending alone makes the difference, and
  // the second load shows that the ban is lifted again.
  ASSERT_TRUE(Load("ABCDEFGHIJ_20240305_1410_C.trvd", file).ok());
  EXPECT_EQ(state->ConversionAllowed, 0);
  ASSERT_TRUE(Load("ABCDEFGHIJ_20240305_1410.trvd", file).ok());
  EXPECT_EQ(state->ConversionAllowed, 1);
}

TEST_F(RecordFileReaderTest, ShownFlagsFollowTheChannelCountUnlessKept) {
  state->ChannelShown = {0, 1, 1, 1, 1, 1, 1, 1};
  ASSERT_TRUE(Load("a.trvd", testing::HandCurrentLayoutFile(), /*keep=*/true).ok());
  // Keeping preserves the choice for the file's two channels, so the first stays hidden, but slots
  // from the channel count upwards are still cleared. Without keeping, both channels are shown.
  EXPECT_EQ(state->ChannelShown, (std::array<std::uint8_t, 8>{0, 1, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(Load("a.trvd", testing::HandCurrentLayoutFile(), /*keep=*/false).ok());
  EXPECT_EQ(state->ChannelShown, (std::array<std::uint8_t, 8>{1, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(RecordFileReaderTest, SlotsAboveTheFileChannelCountAreLeftAlone) {
  // Slot 5 lies beyond the two channels of the file, so these values show whether a load writes
  // past its own channels.
  state->ChannelKinds[5] = 9;
  state->UnitText[5] = "uw/cm2";
  ASSERT_TRUE(Load("a.trvd", testing::HandCurrentLayoutFile()).ok());
  EXPECT_EQ(state->ChannelKinds[5], 9);
  EXPECT_EQ(state->UnitText[5], "uw/cm2");
}

TEST_F(RecordFileReaderTest, AFullFileFillsTheTablesExactly) {
  // 140000 is the highest count accepted; one more is refused in the table of bad files below.
  HandBytes b = HandHeader("Full", 140000, 1, 3);
  b.le16(2).le16(2).le16(2).le16(2).raw("FULL000001").u8(0).padded("oC", 8).le32(1);
  for (int i = 0; i < 140000; ++i) b.raw("20240101000000").f32(static_cast<float>(i));
  ASSERT_TRUE(Load("full.trvd", b.str()).ok());
  EXPECT_EQ(state->ReadingCount, 140000);
  // A float holds whole numbers exactly up to 16777216, so the last index can be compared without
  // a tolerance.
  EXPECT_EQ(state->ReadingValues[139999][0], 139999.0f);
  EXPECT_EQ(state->TotalReadingCount, 140001);
}

// What a failed load must not change, taken before and after.
struct Fingerprint {
  std::string name, serial, unit0, path;
  std::int32_t readings, total, conversion, mode;
  std::uint32_t channels;
  std::uint16_t type;
  std::array<std::uint8_t, 8> kinds, shown;
  std::string stamp0;
  float value0;
  // The defaulted comparison takes in every member, so a field added here is checked without
  // further code.
  bool operator==(const Fingerprint&) const = default;
};

Fingerprint Take(const LoggerState& s) {
  return {Text(s.LoggerName), Text(s.SerialNumber), s.UnitText[0], s.OpenFilePath, s.ReadingCount,
          s.TotalReadingCount, s.ConversionAllowed, s.Statistics.displayMode, s.ChannelCount, s.DeviceTypeCode,
          s.ChannelKinds, s.ChannelShown, Stamp(s, 0), s.ReadingValues[0][0]};
}

std::string WithoutLastByte(std::string bytes) {
  bytes.pop_back();
  return bytes;
}

std::string CountsChanged(std::int32_t readings, std::int32_t channels) {
  std::string bytes = testing::HandEarlierLayoutFile();
  const std::string head = HandHeader("Lab", readings, channels, 4).str();
  // The new header is laid over the old one and only its counts are meant to differ. The body
  // keeps its size, so large counts claim more data than the file has.
  return bytes.replace(0, head.size(), head);
}

TEST_F(RecordFileReaderTest, BadFilesFailAndLeaveTheStateAsItWas) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  HandBytes longName = HandHeader("N", 0, 8, 3);
  // A length byte of 0xFF, then 0xFFFF, lead to a 32-bit length of 0x7FFFFFFF, while only five
  // bytes follow. The header has eight channels so that a name is read at this place.
  longName.le16(1).le16(1).le16(1).le16(1).raw("NNNNNNNNNN").u8(0xFF).le16(0xFFFF).le32(0x7FFFFFFF).raw("short");
  // The cut at 40 falls one byte short of the 41 bytes for name, firmware text and counts. A count
  // of 140000 is within the limit, so that case has to be caught by comparing with the file's
  // size, unlike 140001, which the range check refuses.
  const Case cases[] = {
      {"empty", "", "\r\nFile format error."},
      {"header cut", testing::HandCurrentLayoutFile().substr(0, 40), "\r\nFile format error: the file ends inside its header."},
      {"last reading cut", WithoutLastByte(testing::HandCurrentLayoutFile()),
       "\r\nFile format error: the file ends before its last reading."},
      {"no channels", CountsChanged(2, 0), "\r\nFile format error: the channel count 0 is not between 1 and 8."},
      {"nine channels", CountsChanged(2, 9), "\r\nFile format error: the channel count 9 is not between 1 and 8."},
      {"negative channels", CountsChanged(2, -1), "\r\nFile format error: the channel count -1 is not between 1 and 8."},
      {"negative readings", CountsChanged(-1, 3), "\r\nFile format error: the reading count -1 is not between 0 and 140000."},
      {"too many readings", CountsChanged(140001, 3),
       "\r\nFile format error: the reading count 140001 is not between 0 and 140000."},
      {"more readings than bytes", CountsChanged(140000, 3),
       "\r\nFile format error: the file ends before its last reading."},
      {"name longer than the file", longName.str(), "\r\nFile format error: the file ends inside its header."},
  };
  // Starts from a loaded file, since an untouched state would hide a failed load that resets
  // fields to their defaults.
  ASSERT_TRUE(Load("before.trvd", testing::HandCurrentLayoutFile()).ok());
  // Differs from what a load without keeping would set, so a change to the shown flags would be
  // noticed.
  state->ChannelShown[1] = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = folder / "bad.trvd";
    testing::WriteFile(file, c.bytes);
    state->OpenFilePath = file.string();
    // Taken after the path is set, so the comparison covers what the reader does and not the
    // test's own change. The path itself must survive a failure too.
    const Fingerprint before = Take(*state);
    const Result<LoadedRecord> result = RecordFileReader(*state, false);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error(), c.message);
    EXPECT_TRUE(Take(*state) == before);
  }
}

TEST_F(RecordFileReaderTest, MissingFileIsReportedByName) {
  state->OpenFilePath = (folder / "gone.trvd").string();
  const Result<LoadedRecord> result = RecordFileReader(*state, false);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "\r\nCannot open the record file " + state->OpenFilePath + ".");
}

TEST_F(RecordFileReaderTest, DocumentOpenNamesTheDocumentShowsItsChannelsAndDefersStatistics) {
  state->ChannelShown = {0, 0, 0, 0, 0, 0, 0, 0};  // started without a logger
  // A leftover value that the load must replace with the file's 4.
  state->TotalReadingCount = 77;
  const auto file = folder / "ABCDEFGHIJ_20240305_1410_C.trvd";
  testing::WriteFile(file, testing::HandCurrentLayoutFile());
  const Result<LoadedRecord> result = LoadRecordDocument(*state, file);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(state->OpenFileTitle, "ABCDEFGHIJ_20240305_1410_C.trvd");
  EXPECT_EQ(state->OpenFilePath, file.string());
  EXPECT_TRUE(state->RecomputePending);
  EXPECT_EQ(state->ConversionAllowed, 0);  // a converted copy stays converted once
  // Its channels are shown even though the run started with none: otherwise
  // nothing would be drawn and the statistics would skip every reading.
  EXPECT_EQ(state->ChannelShown[0], 1);
  // The channel count is 2, so this looks at the first slot beyond the file's channels.
  EXPECT_EQ(state->ChannelShown[state->ChannelCount], 0);
  EXPECT_EQ(state->TotalReadingCount, 4);
  EXPECT_EQ(state->ReadingCount, 3);

  testing::WriteFile(folder / "empty.trvd", "");
  // The same failure read straight from RecordFileReader begins with a line break; through
  // LoadRecordDocument the message comes without it.
  EXPECT_EQ(LoadRecordDocument(*state, folder / "empty.trvd").error(), "File format error.");

  // A new document empties the readings of the file loaded above, and its title is a single space,
  // not an empty text.
  NewRecordDocument(*state);
  EXPECT_EQ(state->OpenFileTitle, " ");
  EXPECT_EQ(state->ReadingCount, 0);
}

}  // namespace
}  // namespace tarvin
