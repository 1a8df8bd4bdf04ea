#include "core/records/RenameRecordFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarvin {
namespace {

Failure Refused(const std::filesystem::path& to) {
  return {"A file named " + to.filename().string() + " already exists."};
}

Failure Failed(const std::filesystem::path& from, int error) {
  return {"Cannot rename " + from.filename().string() + ": " + std::strerror(error) + "."};
}

}  // namespace

Result<void> RenameProblem(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::exists(from, ec)) return Failed(from, ENOENT);
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return Refused(to);
  return {};
}

Result<void> RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return {};
  }
  if (errno == EEXIST) return Refused(to);
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return Failed(from, errno);
  // File systems without the no-replace rename: a new link fails when the
  // name is taken, and the old name goes only once the new one exists.
  if (::link(from.c_str(), to.c_str()) != 0) return errno == EEXIST ? Refused(to) : Failed(from, errno);
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return Failed(from, error);
  }
  return {};
}

}  // namespace tarvin
