#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/base/LargeMemory.h"

namespace tarvin {

enum class FileReadStatus { Ok, CannotOpen, TooLarge };

// Reads a whole file into `bytes` with one allocation. Files above maxBytes are
// refused without being read.
FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes);
// The same into a large buffer: for files of megabytes that are only parsed.
FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes, LargeBuffer& bytes);

// What a write does with a file already at the target.
enum class ExistingFile { Replace, Keep };

// Writes `bytes` to a new hidden file beside `target` and renames it over the
// target, so a failed write leaves any old file whole; the folder is synced
// so the rename survives a power loss. With ExistingFile::Keep an existing
// target stays and the write fails with EEXIST. False when any step fails
// (the temporary file is removed then, and `error`, when given, says why).
// Temporaries that an earlier write left behind when its process died are
// removed from the folder on the way. The new file is created with
// `permissions` (less the umask), never widened or narrowed afterwards.
bool WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                        ExistingFile existing = ExistingFile::Replace, std::error_code* error = nullptr,
                        unsigned permissions = 0666);

// Removes the temporaries of WriteFileReplacing in `folder` whose writer is
// gone: its process no longer runs, or the file is older than a write can take.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// A file written under a new hidden name beside its target and renamed over
// the target once whole: for writers that stream their output through a
// descriptor or reopen the file by name (libraries). Until Commit succeeds
// the target is untouched, and a file that is never committed is removed.
class ReplacingFile {
 public:
  // Creates the temporary exclusively (never through a link planted there).
  explicit ReplacingFile(std::filesystem::path target, unsigned permissions = 0666);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  ~ReplacingFile();

  // False when the temporary could not be created; Error() says why.
  bool IsOpen() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  const std::filesystem::path& TemporaryPath() const { return temporary_; }
  const std::error_code& Error() const { return error_; }

  // Syncs the written bytes to disk, renames the temporary over the target
  // (or, with ExistingFile::Keep, fails with EEXIST when the target exists)
  // and syncs the folder; then removes the temporaries of writers that died.
  // False, with Error() set and the temporary removed, when a step fails.
  bool Commit(ExistingFile existing = ExistingFile::Replace);

 private:
  bool Fail();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::error_code error_;
};

}  // namespace tarvin
