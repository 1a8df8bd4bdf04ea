/*
 * Checks how a file is written by way of a temporary beside it: the target ends up complete, a
 * refused write leaves it unchanged, and failures come back as an error code. It also checks which
 * leftover temporaries a write clears from the folder, judged by the process id in their name and
 * by their age.
 */
#include "core/base/FileBytes.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

void Touch(const std::filesystem::path& file) { std::ofstream(file) << "partial"; }

// A process id that no process has any more.
pid_t EndedProcess() {
  // The child leaves through _exit, so it runs none of the test program's exit handlers. Waiting
  // for it matters: until then it would remain as a zombie and its id would still exist.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(WriteFileReplacing, RemovesTemporariesLeftByAWriterThatDied) {
  TempFolder temp;
  const auto folder = temp.path();
  const std::string dead = std::to_string(EndedProcess());
  // The parent outlives this test in normal use, and it is a process other than the writer itself.
  const std::string alive = std::to_string(::getppid());
  const auto orphan = folder / (".A_20240305_1407.trvd.tmp-" + dead + "-3-0");
  const auto inFlight = folder / (".B_20240305_1407.trvd.tmp-" + alive + "-0-0");
  const auto ancient = folder / (".C_20240305_1407.trvd.tmp-" + alive + "-1-0");
  // The "x" stands where the other names have a number, so this file must stay although its
  // process has ended.
  const auto notOurs = folder / (".D.trvd.tmp-" + dead + "-x-0");
  for (const auto& file : {orphan, inFlight, ancient, notOurs}) Touch(file);
  // Two hours old, so it is removed even though its process is alive; inFlight differs in being
  // fresh.
  std::filesystem::last_write_time(ancient, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));

  ASSERT_TRUE(WriteFileReplacing(folder / "E_20240305_1407.trvd", "new"));
  EXPECT_FALSE(std::filesystem::exists(orphan));
  EXPECT_FALSE(std::filesystem::exists(ancient));
  EXPECT_TRUE(std::filesystem::exists(inFlight));
  EXPECT_TRUE(std::filesystem::exists(notOurs));
  EXPECT_EQ(testing::ReadFile(folder / "E_20240305_1407.trvd"), "new");
}

TEST(WriteFileReplacing, KeepingAnExistingFileRefusesAndLeavesNothingBehind) {
  TempFolder temp;
  const auto target = temp.path() / "kept.trvd";
  ASSERT_TRUE(WriteFileReplacing(target, "complete"));
  std::error_code error;
  EXPECT_FALSE(WriteFileReplacing(target, "part", ExistingFile::Keep, &error));
  EXPECT_EQ(error, std::errc::file_exists);
  EXPECT_EQ(testing::ReadFile(target), "complete");
  ASSERT_TRUE(WriteFileReplacing(temp.path() / "fresh.trvd", "part", ExistingFile::Keep));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.path())) ++files;
  // These are kept.trvd and fresh.trvd; a temporary left by the refused write would be a third.
  EXPECT_EQ(files, 2u);
}

TEST(WriteFileReplacing, SaysWhyItFailed) {
  TempFolder temp;
  Touch(temp.path() / "plain");
  std::error_code error;
  EXPECT_FALSE(WriteFileReplacing(temp.path() / "plain" / "x.trvd", "bytes", ExistingFile::Replace, &error));
  EXPECT_EQ(error, std::errc::not_a_directory);
}

}  // namespace
}  // namespace tarvin
