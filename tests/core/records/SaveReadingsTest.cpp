/*
 * Exercises saving a logger's readings to Logfiles under the data folder, with names built from
 * the serial number and the last reading's time stamp, cut to the minute. The fixture prepares one
 * channel, a ten-character serial and two readings in a temporary folder. Tests then call the save
 * functions and check the returned path or error, the files on disk and the open file recorded in
 * the state. Replacing, keeping, numbering and converted copies are covered, as are failures,
 * which must leave that record as it was.
 */
#include "core/records/SaveReadings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "core/records/RecordFileNames.h"
#include "core/state/LoggerState.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

class SaveReadingsTest : public ::testing::Test {
 protected:
  // The second stamp, 14:07:59, gives the 1407 in the names below; the first, 14:00:00, plays no
  // part in them.
  void SetUp() override {
    state->DataFolder = temp.folderText();
    state->ChannelCount = 1;
    SetSerial("ABCDEFGHIJ");
    AddReading("20240305140000");
    AddReading("20240305140759");
  }
  // Copies exactly 10 bytes, so the text needs at least that many; NUL bytes inside it are copied
  // too.
  void SetSerial(std::string_view serial) { std::memcpy(state->SerialNumber.data(), serial.data(), 10); }
  // Fills the slot numbered ReadingCount and only then raises the count. Exactly 14 bytes are
  // taken, so a longer stamp is cut and a shorter one must not be passed.
  void AddReading(std::string_view stamp) {
    std::memcpy(state->ReadingTimes[static_cast<std::size_t>(state->ReadingCount)].data(), stamp.data(), 14);
    ++state->ReadingCount;
  }
  // Counts the entries directly inside `dir`, subfolders and symbolic links included, without
  // going deeper.
  std::size_t FilesIn(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
  }

  TempFolder temp;
  const std::filesystem::path folder = temp.path();
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
};

TEST_F(SaveReadingsTest, SavesUnderTheStandardNameInANewLogfilesFolder) {
  std::string progress;
  const Result<std::filesystem::path> result = SaveReadings(*state, [&](const std::string& text) { progress = text; });
  ASSERT_TRUE(result.ok()) << result.error();
  const auto expected = folder / "Logfiles" / "ABCDEFGHIJ_20240305_1407.trvd";
  EXPECT_EQ(result.value(), expected);
  EXPECT_TRUE(std::filesystem::is_regular_file(expected));
  EXPECT_EQ(state->OpenFileTitle, "ABCDEFGHIJ_20240305_1407.trvd");
  EXPECT_EQ(state->OpenFilePath, expected.string());
  // Two readings were added, and the total after saving stands one higher.
  EXPECT_EQ(state->TotalReadingCount, 3);
  EXPECT_EQ(progress, "Save the logs to ABCDEFGHIJ_20240305_1407.trvd...");

  ASSERT_TRUE(SaveReadings(*state).ok());  // the same minute again: one file
  EXPECT_EQ(FilesIn(folder / "Logfiles"), 1u);
}

TEST_F(SaveReadingsTest, CreatesTheDataFolderWithItsMissingParents) {
  // Neither new nor deeper exists, so the save has to make three levels, Logfiles being the third.
  state->DataFolder = (folder / "new" / "deeper").string() + "/";
  const Result<std::filesystem::path> result = SaveReadings(*state);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "new" / "deeper" / "Logfiles" / "ABCDEFGHIJ_20240305_1407.trvd"));
}

TEST_F(SaveReadingsTest, KeepingAnExistingFileLeavesItAndSaysSo) {
  ASSERT_TRUE(SaveReadings(*state).ok());
  // Keep turns an existing file into an error, whereas with the default a second save in the same
  // minute succeeds.
  const Result<std::filesystem::path> again = SaveReadings(*state, {}, ExistingFile::Keep);
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.error(), "\r\nABCDEFGHIJ_20240305_1407.trvd already exists and was kept; these readings were not saved over it.");
}

TEST_F(SaveReadingsTest, AsNewTakesTheFirstFreeNumberedNameAndReplacesNothing) {
  const auto logfiles = folder / "Logfiles";
  ASSERT_TRUE(SaveReadingsAsNew(*state).ok());
  // The link points to a folder, so a search that looked just for regular files would take -2 as
  // free.
  std::filesystem::create_directory_symlink(folder, logfiles / "ABCDEFGHIJ_20240305_1407-2.trvd");  // taken too
  const std::string first = testing::ReadFile(logfiles / "ABCDEFGHIJ_20240305_1407.trvd");
  // The same stamp keeps the base name while the extra reading changes what would be written, so
  // the comparison with `first` reveals an overwrite.
  AddReading("20240305140759");
  const Result<std::filesystem::path> again = SaveReadingsAsNew(*state);
  ASSERT_TRUE(again.ok()) << again.error();
  EXPECT_EQ(again.value(), logfiles / "ABCDEFGHIJ_20240305_1407-3.trvd");
  EXPECT_EQ(state->OpenFileTitle, "ABCDEFGHIJ_20240305_1407-3.trvd");
  EXPECT_EQ(testing::ReadFile(logfiles / "ABCDEFGHIJ_20240305_1407.trvd"), first);
  EXPECT_TRUE(std::filesystem::is_symlink(logfiles / "ABCDEFGHIJ_20240305_1407-2.trvd"));
  EXPECT_EQ(FilesIn(logfiles), 3u);
}

TEST_F(SaveReadingsTest, ConvertedCopyLivesBesideTheOriginal) {
  // This save comes first because it creates Logfiles, which the converted copy does not do
  // itself.
  ASSERT_TRUE(SaveReadings(*state).ok());
  const Result<std::filesystem::path> copy = SaveConvertedCopy(*state);
  ASSERT_TRUE(copy.ok());
  EXPECT_EQ(copy.value(), folder / "Logfiles" / "ABCDEFGHIJ_20240305_1407_C.trvd");
  EXPECT_EQ(state->OpenFileTitle, "ABCDEFGHIJ_20240305_1407_C.trvd");
  EXPECT_EQ(state->OpenFilePath, copy.value().string());
}

TEST_F(SaveReadingsTest, FailuresChangeNothing) {
  // Marker values: a save that touched the state before failing would replace them.
  state->OpenFilePath = "before";
  state->OpenFileTitle = "before";
  const Result<std::filesystem::path> copy = SaveConvertedCopy(*state);  // the copy does not create the folder
  EXPECT_FALSE(copy.ok());
  EXPECT_EQ(copy.error(), "\r\n Failed.\r\n" + (folder / "Logfiles" / "ABCDEFGHIJ_20240305_1407_C.trvd").string() +
                              ": No such file or directory.");
  // The temporary stream closes at the end of the statement, leaving a plain file where the next
  // path needs a folder, so the folders cannot be created.
  std::ofstream(folder / "plain") << "a file, not a folder";
  state->DataFolder = (folder / "plain" / "deeper").string() + "/";
  const Result<std::filesystem::path> save = SaveReadings(*state);
  EXPECT_FALSE(save.ok());
  // The program's text, then the reason the system gave.
  EXPECT_EQ(save.error(),
            "\r\n Save Failed. File Path no found, Please configuration download path or delete file tarvin.ini.\r\n" +
                (folder / "plain" / "deeper" / "Logfiles").string() + ": Not a directory.");
  EXPECT_EQ(state->OpenFilePath, "before");
  EXPECT_EQ(state->OpenFileTitle, "before");
  state->ReadingCount = 0;
  EXPECT_FALSE(SaveReadings(*state).ok());
}

TEST_F(SaveReadingsTest, UnsafeSerialAndStampBytesNeverLeaveTheFolder) {
  struct Case {
    std::string serial;
    std::string stamp;
    std::string name;
  };
  // Slashes, backslashes, dots, control bytes and bytes from 0x7F up each become one dash. The
  // last stamp is cut to 14 bytes: its first 8, 2024/3/., give 2024-3--, and the next 4, a dot, a
  // line feed and 14, give --14. The second serial states its length, as the NUL would otherwise
  // end it.
  const Case cases[] = {
      {"../../etc/", "20240305140759", "------etc-_20240305_1407.trvd"},
      {std::string("AB\0\x1F\\..\x7F\xFFZ", 10), "20240305140759", "AB-------Z_20240305_1407.trvd"},
      {"ABCDEFGHIJ", "2024/3/..\n140759", "ABCDEFGHIJ_2024-3--_--14.trvd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting again at slot 0 makes this case's stamp the last one, which names the file.
    state->ReadingCount = 0;
    SetSerial(c.serial);
    AddReading(c.stamp);
    const Result<std::filesystem::path> result = SaveReadings(*state);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), folder / "Logfiles" / c.name);
    EXPECT_TRUE(std::filesystem::is_regular_file(result.value()));
  }
  EXPECT_EQ(FilesIn(folder), 1u);  // only Logfiles
}

}  // namespace
}  // namespace tarvin
