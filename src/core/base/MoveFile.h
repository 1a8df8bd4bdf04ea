#pragma once
#include <filesystem>
#include <system_error>

namespace tarvin {

enum class MoveOutcome {
  Moved,      // the file is at its new path and gone from the old one
  NameTaken,  // a file of that name is there already: both stay as they were
  Gone,       // there was no file to move (another process moved it first)
  Failed,     // the file stays where it was; `error` says why
};

struct FileMove {
  MoveOutcome outcome = MoveOutcome::Failed;
  std::error_code error;
};

// Moves a regular file to `to`, never over a file already there. Within one
// file system this is a rename. Across file systems the file is copied
// through a hidden temporary, synced, read back and compared, given the old
// modification time, and only then removed from its old place; whatever goes
// wrong leaves the old file whole and no copy behind.
FileMove MoveFileKeeping(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tarvin
