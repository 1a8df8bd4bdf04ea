#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/state/SettingsLocation.h"

namespace tarvin {

// What moving one former record folder did.
struct FormerFolderMove {
  std::filesystem::path from;
  std::size_t moved = 0;
  // Left where they were: a file of the same name is in the new folder.
  std::vector<std::filesystem::path> nameTaken;
  // Left where they were: they could not be moved, and why.
  std::vector<std::pair<std::filesystem::path, std::error_code>> failed;
};

struct RecordFolderMove {
  std::filesystem::path to;
  std::vector<FormerFolderMove> folders;  // those that held files to move
};

// Record files (*.trvd) and the raw dumps beside them (*.rawdump) left in the
// record folders of earlier default data folders move, once, into the record
// folder of `dataFolder` when that is the default one (not portable) and its
// record folder does not exist yet. Files are taken one by one by
// MoveFileKeeping, in name order: none replaces a file in the new folder, none
// is removed before its copy was verified. A former folder left empty is
// removed. Nothing when there was nothing to move.
std::optional<RecordFolderMove> MoveFormerRecords(const std::string& dataFolder, const StandardFolders& folders);

// Where `file` is after the move: its new path when it was one of the files
// moved, otherwise `file` itself (a name on the command line or in the list
// of recent files may point into a former folder).
std::filesystem::path PathAfterMove(const RecordFolderMove& move, const std::filesystem::path& file);

// The former record folders whose files MoveFormerRecords would move now,
// without changing anything.
std::vector<std::filesystem::path> FormerRecordFoldersWaiting(const std::string& dataFolder,
                                                              const StandardFolders& folders);

// The one notice for the user: where the records are now, how many came from
// where, and each file left behind with the reason.
std::string DescribeRecordFolderMove(const RecordFolderMove& move);

}  // namespace tarvin
