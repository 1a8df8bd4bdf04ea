#include "core/base/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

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

std::error_code LastError() { return {errno, std::generic_category()}; }

// Moves the finished temporary to the target, over an old file or never.
bool Publish(const std::filesystem::path& temporary, const std::filesystem::path& target, ExistingFile existing) {
  if (existing == ExistingFile::Replace) return ::rename(temporary.c_str(), target.c_str()) == 0;
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link refuses an existing name too.
  if (::link(temporary.c_str(), target.c_str()) != 0) return false;
  ::unlink(temporary.c_str());
  return true;
}

// Best effort: a folder that cannot be synced still holds the renamed file.
void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// No write takes this long; a temporary this old is left over whoever wrote it.
constexpr std::time_t StaleAfterSeconds = 3600;

// The process that wrote a temporary named as TemporaryBeside names them
// (".NAME.tmp-PID-COUNTER-ATTEMPT"); nothing for any other name.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
  constexpr std::string_view Mark = ".tmp-";
  const std::size_t mark = name.rfind(Mark);
  if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return std::nullopt;
  std::string_view rest = name.substr(mark + Mark.size());
  std::array<std::uint64_t, 3> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::size_t dash = i + 1 < numbers.size() ? rest.find('-') : rest.size();
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view digits = rest.substr(0, dash);
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), numbers[i]);
    if (digits.empty() || status != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    rest.remove_prefix(std::min(rest.size(), dash + 1));
  }
  if (numbers[0] == 0 || numbers[0] > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) return std::nullopt;
  return static_cast<pid_t>(numbers[0]);
}

// Creates a new file under a hidden name beside `target`, open for writing.
int OpenTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary, unsigned permissions) {
  constexpr unsigned Attempts = 8;
  for (unsigned attempt = 0; attempt < Attempts; ++attempt) {
    temporary = TemporaryBeside(target, attempt);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Reads a whole regular file into the room `reserve(size)` gives, then
// tells `keep` how many bytes arrived (fewer when the file shrank meanwhile).
template <class Reserve, class Keep>
FileReadStatus ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, Reserve reserve, Keep keep) {
  // Non-blocking, so that naming a FIFO cannot hang the open; only regular files are read.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileReadStatus::CannotOpen;
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return FileReadStatus::TooLarge;
  const auto size = static_cast<std::size_t>(info.st_size);
  char* const room = reserve(size);
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = ::read(fd.get(), room + filled, size - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileReadStatus::CannotOpen;
    if (got == 0) break;  // the file shrank while we read it
    filled += static_cast<std::size_t>(got);
  }
  keep(filled);
  return FileReadStatus::Ok;
}

}  // namespace

FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes) {
  return ReadWholeFile(file, maxBytes, [&](std::size_t size) {
    bytes.resize(size);
    return bytes.data();
  }, [&](std::size_t filled) { bytes.resize(filled); });
}

FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes, LargeBuffer& bytes) {
  return ReadWholeFile(file, maxBytes, [&](std::size_t size) {
    bytes = LargeBuffer(size);
    return bytes.data();
  }, [&](std::size_t filled) { bytes.Shrink(filled); });
}

bool WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes, ExistingFile existing,
                        std::error_code* error, unsigned permissions) {
  ReplacingFile file(target, permissions);
  std::error_code written;
  if (file.IsOpen() && !WriteAll(file.Descriptor(), bytes)) written = LastError();
  const bool ok = file.IsOpen() && !written && file.Commit(existing);
  if (error != nullptr) *error = written ? written : file.Error();
  return ok;
}

ReplacingFile::ReplacingFile(std::filesystem::path target, unsigned permissions) : target_(std::move(target)) {
  fd_ = OpenTemporaryBeside(target_, temporary_, permissions);
  if (fd_ < 0) {
    error_ = LastError();
    // The name tried last may be someone else's file.
    temporary_.clear();
  }
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool ReplacingFile::Commit(ExistingFile existing) {
  if (fd_ < 0) return false;
  FileDescriptor fd(std::exchange(fd_, -1));
  // A write the disk did not take shows up here at the latest.
  if (::fsync(fd.get()) != 0) {
    error_ = LastError();
    return Fail();
  }
  if (!fd.Close() || !Publish(temporary_, target_, existing)) {
    error_ = LastError();
    return Fail();
  }
  temporary_.clear();
  SyncFolder(target_.parent_path());
  RemoveStaleTemporaries(target_.parent_path());
  return true;
}

bool ReplacingFile::Fail() {
  ::unlink(temporary_.c_str());
  temporary_.clear();
  return false;
}

void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::optional<pid_t> writer = TemporaryWriter(it->path().filename().string());
    if (!writer) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    const bool writerGone = *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH;
    const bool tooOld = std::time(nullptr) - info.st_mtime > StaleAfterSeconds;
    if (writerGone || tooOld) ::unlink(it->path().c_str());
  }
}

}  // namespace tarvin
