/*
 * Checks MoveFileKeeping by the outcome it returns and by what is on disk afterwards, at both the
 * source and the target. One test stays inside a single temporary folder; the other mounts a small
 * tmpfs there, so the same call has to cross file systems. The second test is skipped with a
 * reason where no tmpfs can be mounted.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/base/MoveFile.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

using testing::ReadFile;
using testing::WriteFile;

// Counts the direct entries of the folder, without descending, so a stray partial file under
// whatever name shows up in the number.
std::size_t Entries(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

// A small tmpfs of the test's own: another file system than the temporary
// folder's. Only root may mount one.
class OtherFileSystem {
 public:
  // The folder is made first because a mount needs an existing directory. A failed mount is
  // recorded in why_ and does not throw, which lets the test skip itself.
  explicit OtherFileSystem(const std::filesystem::path& where, const char* size) : where_(where) {
    std::filesystem::create_directories(where_);
    if (::geteuid() != 0) {
      why_ = "mounting a tmpfs needs root";
    } else if (::mount("tarvin-test", where_.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) != 0) {
      why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    } else {
      mounted_ = true;
    }
  }
  ~OtherFileSystem() {
    // MNT_DETACH takes the mount out of the tree at once even if something still has it open.
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same folder a second time.
  OtherFileSystem(const OtherFileSystem&) = delete;
  OtherFileSystem& operator=(const OtherFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }

 private:
  std::filesystem::path where_;
  bool mounted_ = false;
  std::string why_;
};

TEST(MoveFileKeeping, RenamesWithinOneFileSystemAndNeverReplaces) {
  TempFolder folder;
  const auto from = folder.path() / "a.trvd";
  const auto to = folder.path() / "new" / "a.trvd";
  std::filesystem::create_directory(to.parent_path());
  WriteFile(from, "first");
  WriteFile(to, "already there");
  EXPECT_EQ(MoveFileKeeping(from, to).outcome, MoveOutcome::NameTaken);
  EXPECT_EQ(ReadFile(from), "first");
  EXPECT_EQ(ReadFile(to), "already there");

  std::filesystem::remove(to);
  EXPECT_EQ(MoveFileKeeping(from, to).outcome, MoveOutcome::Moved);
  EXPECT_EQ(ReadFile(to), "first");
  EXPECT_FALSE(std::filesystem::exists(from));
  // A missing source gives Gone, while a missing target folder, tried next, gives Failed with the
  // system's error.
  EXPECT_EQ(MoveFileKeeping(from, to).outcome, MoveOutcome::Gone) << "moved by someone else first";

  const FileMove intoNowhere = MoveFileKeeping(to, folder.path() / "missing" / "a.trvd");
  EXPECT_EQ(intoNowhere.outcome, MoveOutcome::Failed);
  EXPECT_EQ(intoNowhere.error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(ReadFile(to), "first");
}

TEST(MoveFileKeeping, AcrossFileSystemsCopiesVerifiesAndKeepsWhatItCannotCopy) {
  TempFolder folder;
  // Declared after the temporary folder so that it is destroyed, and unmounted, before that
  // folder.
  OtherFileSystem other(folder.path() / "tmpfs", "64k");
  if (!other.Mounted()) GTEST_SKIP() << "no second file system to move across: " << other.WhyNot();
  const auto from = folder.path() / "a.trvd";
  const auto to = folder.path() / "tmpfs" / "a.trvd";
  // 20000 bytes fit into the 65536 of the tmpfs; the 100000 used further down would not fit even
  // if it were empty.
  const std::string bytes(20000, '\x5A');
  WriteFile(from, bytes);
  // Two days back, so a copy stamped with the current time could not pass for one that kept the
  // time. The value is read back because a file system may store it more coarsely than it was
  // given.
  std::filesystem::last_write_time(from, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  const auto written = std::filesystem::last_write_time(from);

  WriteFile(to, "already there");
  EXPECT_EQ(MoveFileKeeping(from, to).outcome, MoveOutcome::NameTaken);
  EXPECT_EQ(ReadFile(from), bytes);
  EXPECT_EQ(ReadFile(to), "already there");
  std::filesystem::remove(to);

  const FileMove moved = MoveFileKeeping(from, to);
  ASSERT_EQ(moved.outcome, MoveOutcome::Moved) << moved.error.message();
  EXPECT_EQ(ReadFile(to), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(to), written) << "the file keeps the time it was written";
  EXPECT_FALSE(std::filesystem::exists(from));

  // Too big for what is left of the 64 KiB file system: the copy fails, the
  // file stays whole where it was and nothing is left half written.
  const std::string large(100000, '\x33');
  WriteFile(from, large);
  const FileMove full = MoveFileKeeping(from, folder.path() / "tmpfs" / "large.trvd");
  EXPECT_EQ(full.outcome, MoveOutcome::Failed);
  EXPECT_EQ(full.error, std::errc::no_space_on_device);
  EXPECT_EQ(ReadFile(from), large);
  // The one entry is a.trvd from the successful move above.
  EXPECT_EQ(Entries(folder.path() / "tmpfs"), 1u);
}

}  // namespace
}  // namespace tarvin
