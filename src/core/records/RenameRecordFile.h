#pragma once
#include <filesystem>

#include "core/base/Result.h"

namespace tarvin {

// Renames `from` to `to` unless `to` already exists. The check and the rename
// are one step, so no file that appears meanwhile is ever replaced. A failure
// leaves the files as they were and says why.
Result<void> RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Why that rename cannot be made now (`from` is gone, `to` is taken), as
// RenameWithoutReplacing would say it; fine when it may. Lets a rename that
// would fail be refused before it is kept in the audit trail as made.
Result<void> RenameProblem(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tarvin
