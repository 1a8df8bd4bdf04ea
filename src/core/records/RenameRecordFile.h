#pragma once
#include <filesystem>
#include <string>

namespace tarvin {

enum class RenameOutcome { Renamed, TargetExists, Failed };

struct RenameResult {
  RenameOutcome outcome = RenameOutcome::Failed;
  // On failure, the text to show; the files are as they were.
  std::string message;
};

// Renames `from` to `to` unless `to` already exists. The check and the rename
// are one step, so no file that appears meanwhile is ever replaced.
RenameResult RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tarvin
