/*
 * Checks that renaming a record file moves its content to a free name, refuses a name that is
 * taken, and reports a missing source. Each test works in its own temporary folder and looks at
 * the files on disk as well as at the returned result.
 */
#include "core/records/RenameRecordFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/TempFolder.h"

namespace tarvin {
namespace {

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// the rename touches it.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  // Stream buffer iterators copy every character, white space included, which formatted reading
  // would skip.
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RenameRecordFileTest, RenamesOntoAFreeName) {
  TempFolder temp;
  Write(temp.path() / "A_1_1.trvd", "first");
  const Result<void> result = RenameWithoutReplacing(temp.path() / "A_1_1.trvd", temp.path() / "B_2_2.trvd");
  EXPECT_TRUE(result.ok()) << result.error();
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "A_1_1.trvd"));
  EXPECT_EQ(Read(temp.path() / "B_2_2.trvd"), "first");
}

TEST(RenameRecordFileTest, RefusesToReplaceAnExistingFileAndKeepsBoth) {
  TempFolder temp;
  Write(temp.path() / "A_1_1.trvd", "first");
  Write(temp.path() / "B_2_2.trvd", "second");
  const Result<void> result = RenameWithoutReplacing(temp.path() / "A_1_1.trvd", temp.path() / "B_2_2.trvd");
  EXPECT_EQ(result.error(), "A file named B_2_2.trvd already exists.");
  // The two files hold different texts, so an overwrite in either direction would show.
  EXPECT_EQ(Read(temp.path() / "A_1_1.trvd"), "first");
  EXPECT_EQ(Read(temp.path() / "B_2_2.trvd"), "second");
}

TEST(RenameRecordFileTest, AMissingSourceIsAFailureThatNamesIt) {
  TempFolder temp;
  const Result<void> result = RenameWithoutReplacing(temp.path() / "gone_1.trvd", temp.path() / "B_2_2.trvd");
  EXPECT_FALSE(result.ok());
  // Only the file name is looked for, so the rest of the message may change freely.
  EXPECT_NE(result.error().find("gone_1.trvd"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "B_2_2.trvd"));
}

}  // namespace
}  // namespace tarvin
