#include "core/base/MoveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "core/base/FileBytes.h"

namespace tarvin {
namespace {

// Larger than any record file or raw dump a logger can give.
constexpr std::size_t MaxCopiedBytes = std::size_t{1} << 30;

std::error_code ErrorOf(int number) { return {number != 0 ? number : EIO, std::generic_category()}; }
std::error_code LastError() { return ErrorOf(errno); }

FileMove Failed(std::error_code error) { return {MoveOutcome::Failed, error}; }

// The new file is in place: the old one goes. If it cannot, the new one goes
// instead, so the file stays once, where it was.
FileMove RemoveOriginal(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::unlink(from.c_str()) == 0) return {MoveOutcome::Moved, {}};
  const std::error_code error = LastError();
  ::unlink(to.c_str());
  return Failed(error);
}

FileMove CopyThenRemove(const std::filesystem::path& from, const std::filesystem::path& to,
                        const struct stat& original) {
  std::string bytes;
  switch (ReadFileBytes(from, MaxCopiedBytes, bytes)) {
    case FileReadStatus::Ok: break;
    case FileReadStatus::TooLarge: return Failed(std::make_error_code(std::errc::file_too_large));
    case FileReadStatus::CannotOpen: return Failed(LastError());
  }
  if (bytes.size() != static_cast<std::size_t>(original.st_size)) {
    return Failed(std::make_error_code(std::errc::device_or_resource_busy));  // it changed while we read it
  }
  std::error_code error;
  if (!WriteFileReplacing(to, bytes, ExistingFile::Keep, &error)) {
    if (error == std::errc::file_exists) return {MoveOutcome::NameTaken, {}};
    return Failed(error);
  }
  std::string copied;
  if (ReadFileBytes(to, MaxCopiedBytes, copied) != FileReadStatus::Ok || copied != bytes) {
    ::unlink(to.c_str());
    return Failed(std::make_error_code(std::errc::io_error));
  }
  // The file list shows when a file was written, not when it moved.
  const struct timespec times[2] = {original.st_atim, original.st_mtim};
  ::utimensat(AT_FDCWD, to.c_str(), times, 0);
  return RemoveOriginal(from, to);
}

}  // namespace

FileMove MoveFileKeeping(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat original {};
  if (::lstat(from.c_str(), &original) != 0) {
    return errno == ENOENT ? FileMove{MoveOutcome::Gone, {}} : Failed(LastError());
  }
  if (!S_ISREG(original.st_mode)) return Failed(std::make_error_code(std::errc::invalid_argument));
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {MoveOutcome::Moved, {}};
  int failure = errno;
  if (failure == EINVAL || failure == ENOSYS) {
    // A file system without the no-replace rename: a hard link refuses an
    // existing name too.
    if (::link(from.c_str(), to.c_str()) == 0) return RemoveOriginal(from, to);
    failure = errno;
  }
  switch (failure) {
    case EEXIST: return {MoveOutcome::NameTaken, {}};
    case EXDEV: return CopyThenRemove(from, to, original);
    case ENOENT:
      if (::access(from.c_str(), F_OK) != 0) return {MoveOutcome::Gone, {}};
      [[fallthrough]];
    default: return Failed(ErrorOf(failure));
  }
}

}  // namespace tarvin
