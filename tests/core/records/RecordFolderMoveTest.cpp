/*
 * Checks the one-time move of record files from two former folders into the new data folder. Each
 * test writes small files with telling contents, calls MoveFormerRecords and looks at where they
 * ended up. The move depends on what is on disk: it runs only while the new record folder does not
 * exist and there is something to move. Its result then feeds the notice for the user and the
 * mapping of old paths to new ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/records/RecordFolderMove.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// The settings folder and the program folder of earlier versions, and the
// new data folder, all in the test's folder.
class RecordFolderMoveTest : public ::testing::Test {
 protected:
  // Makes only the former folders. The new one must not exist yet, since its presence alone stops
  // a move.
  void SetUp() override {
    std::filesystem::create_directories(Config() / "Logfiles");
    std::filesystem::create_directories(Program() / "Logfiles");
  }
  std::filesystem::path Config() const { return temp_.path() / "config"; }
  std::filesystem::path Program() const { return temp_.path() / "program"; }
  std::filesystem::path New() const { return temp_.path() / "data" / "Logfiles"; }
  // Computed anew on each call from the same paths, so it gives the same choice before and after a
  // move. The second argument is true for a portable program.
  StandardFolders Folders() const {
    return ChooseStandardFolders(Program(), false, Config(), temp_.path() / "data");
  }

 private:
  TempFolder temp_;
};

TEST_F(RecordFolderMoveTest, MovesRecordsAndDumpsOnceAndKeepsBothOfOneName) {
  // A exists in both former folders with different contents, which shows which one wins. The dump
  // shares its name with a record and has to move as well, while the text file and the unfinished
  // save must stay.
  WriteFile(Config() / "Logfiles" / "A_20240101_0000.trvd", "config A");
  WriteFile(Config() / "Logfiles" / "B_20240101_0000.trvd", "config B");
  WriteFile(Config() / "Logfiles" / "B_20240101_0000.rawdump", "dump B");
  WriteFile(Config() / "Logfiles" / "notes.txt", "the user's own");
  WriteFile(Config() / "Logfiles" / ".A_20240101_0000.trvd.tmp-1-0-0", "a save that never finished");
  WriteFile(Program() / "Logfiles" / "A_20240101_0000.trvd", "program A");
  WriteFile(Program() / "Logfiles" / "C_20240101_0000.trvd", "program C");

  // The settings folder comes first. This order decides the clash below: its A is moved, and the
  // program folder's A finds the name taken.
  EXPECT_EQ(FormerRecordFoldersWaiting(Folders().data, Folders()),
            (std::vector<std::filesystem::path>{Config() / "Logfiles", Program() / "Logfiles"}));
  const std::optional<RecordFolderMove> move = MoveFormerRecords(Folders().data, Folders());
  ASSERT_TRUE(move);
  // Nothing counts as waiting after the move, although files are still left in both former
  // folders.
  EXPECT_TRUE(FormerRecordFoldersWaiting(Folders().data, Folders()).empty());
  EXPECT_EQ(ReadFile(New() / "A_20240101_0000.trvd"), "config A");
  EXPECT_EQ(ReadFile(New() / "B_20240101_0000.trvd"), "config B");
  EXPECT_EQ(ReadFile(New() / "B_20240101_0000.rawdump"), "dump B");
  EXPECT_EQ(ReadFile(New() / "C_20240101_0000.trvd"), "program C");
  EXPECT_FALSE(std::filesystem::exists(New() / "notes.txt"));
  // The one of a name already taken stays where it was, and so do files that
  // are not records; a folder left empty goes.
  EXPECT_EQ(ReadFile(Program() / "Logfiles" / "A_20240101_0000.trvd"), "program A");
  EXPECT_EQ(ReadFile(Config() / "Logfiles" / "notes.txt"), "the user's own");
  EXPECT_TRUE(std::filesystem::exists(Config() / "Logfiles" / ".A_20240101_0000.trvd.tmp-1-0-0"));

  const std::string notice = DescribeRecordFolderMove(*move);
  EXPECT_NE(notice.find("Tarvin now keeps record files in " + New().string() + "."), std::string::npos) << notice;
  // Three are A, B and B's dump. From the program folder only C moved, so the notice uses the
  // singular there.
  EXPECT_NE(notice.find("Moved 3 files there from " + (Config() / "Logfiles").string() + "."), std::string::npos)
      << notice;
  EXPECT_NE(notice.find("Moved 1 file there from " + (Program() / "Logfiles").string() + "."), std::string::npos)
      << notice;
  EXPECT_NE(notice.find("Left " + (Program() / "Logfiles" / "A_20240101_0000.trvd").string() +
                        " where it is: " + New().string() + " already holds a file of that name."),
            std::string::npos)
      << notice;

  EXPECT_FALSE(MoveFormerRecords(Folders().data, Folders())) << "once: the new folder exists now";
  EXPECT_EQ(ReadFile(Program() / "Logfiles" / "A_20240101_0000.trvd"), "program A");
}

// Goes through the reasons for not moving one after another, with a record waiting in the settings
// folder until the last step.
TEST_F(RecordFolderMoveTest, AFolderTheUserChoseOrAPortableProgramMovesNothing) {
  WriteFile(Config() / "Logfiles" / "A_20240101_0000.trvd", "config A");
  EXPECT_FALSE(MoveFormerRecords("/srv/chosen/", Folders()));
  EXPECT_FALSE(MoveFormerRecords(Program().string() + "/", ChooseStandardFolders(Program(), true, Config(), {})));
  // Even an empty new folder prevents the move, and it has to stay empty.
  std::filesystem::create_directories(New());
  EXPECT_FALSE(MoveFormerRecords(Folders().data, Folders())) << "the new record folder is there already";
  EXPECT_TRUE(std::filesystem::is_empty(New()));
  EXPECT_EQ(ReadFile(Config() / "Logfiles" / "A_20240101_0000.trvd"), "config A");

  // Both are removed so that only the lack of files can explain the next refusal; with the new
  // folder still there, the earlier rule would answer first.
  std::filesystem::remove(New());
  std::filesystem::remove(Config() / "Logfiles" / "A_20240101_0000.trvd");
  EXPECT_FALSE(MoveFormerRecords(Folders().data, Folders())) << "nothing to move";
  EXPECT_FALSE(std::filesystem::exists(New())) << "and nothing made";
}

// Only the path of a file that was really moved is changed. Another name in the same folder, or
// the same name in another folder, comes back as it was.
TEST_F(RecordFolderMoveTest, ANameFromTheCommandLineFollowsItsFile) {
  WriteFile(Config() / "Logfiles" / "A_20240101_0000.trvd", "config A");
  const std::optional<RecordFolderMove> move = MoveFormerRecords(Folders().data, Folders());
  ASSERT_TRUE(move);
  EXPECT_EQ(PathAfterMove(*move, Config() / "Logfiles" / "A_20240101_0000.trvd"), New() / "A_20240101_0000.trvd");
  EXPECT_EQ(PathAfterMove(*move, Config() / "Logfiles" / "other.trvd"), Config() / "Logfiles" / "other.trvd");
  EXPECT_EQ(PathAfterMove(*move, "/elsewhere/A_20240101_0000.trvd"), "/elsewhere/A_20240101_0000.trvd");
}

}  // namespace
}  // namespace tarvin
