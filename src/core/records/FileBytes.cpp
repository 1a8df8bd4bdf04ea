/*
 * Reads whole regular files under a size limit and replaces files through a temporary neighbour.
 * Both paths hold their descriptor in a scope guard, so an early return still closes it. Writing
 * keeps a fixed order: create exclusively, write all, sync, close, rename. The target is touched
 * only by the final rename, which can replace it in one step because both names share a directory.
 */
#include "core/records/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace tarvin {
namespace {

// Closes a descriptor when leaving scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, reporting whether the close (which may flush) succeeded.
  bool Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the same number again after the
    // system may have given it to another open.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A hidden name beside the target, unique within this process and, through
// O_EXCL, on disk.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  std::string name = ".";
  name += target.filename().string();
  name += ".tmp-";
  name += std::to_string(::getpid());
  name += '-';
  name += std::to_string(counter++);
  name += '-';
  name += std::to_string(attempt);
  return target.parent_path() / name;
}

}  // namespace

FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes) {
  // Non-blocking, so that naming a FIFO cannot hang the open; only regular files are read.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileReadStatus::CannotOpen;
  // Checked before the resize, so an oversized file costs no memory and leaves the caller's string
  // untouched.
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return FileReadStatus::TooLarge;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  // Reading stops at the size first seen, so bytes appended meanwhile are left out.
  while (filled < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileReadStatus::CannotOpen;
    if (got == 0) break;  // the file shrank while we read it
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return FileReadStatus::Ok;
}

bool WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes) {
  constexpr unsigned Attempts = 8;
  for (unsigned attempt = 0; attempt < Attempts; ++attempt) {
    const std::filesystem::path temporary = TemporaryBeside(target, attempt);
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
      // The next attempt gets a fresh name, since both the counter and the attempt number move on.
      if (errno == EEXIST) continue;
      return false;
    }
    const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // Close comes first in this test so that the descriptor is closed even after a failed write,
    // before the unlink.
    if (!fd.Close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
      ::unlink(temporary.c_str());
      return false;
    }
    return true;
  }
  return false;
}

}  // namespace tarvin
