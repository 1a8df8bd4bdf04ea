#pragma once
#include <cstdint>

#include "core/archive/SqliteDatabase.h"
#include "core/base/Result.h"

namespace tarvin {

// The schema version this program writes (PRAGMA user_version).
std::int64_t ArchiveSchemaVersion();

// Brings the archive up to ArchiveSchemaVersion(), one step a transaction,
// each step also setting user_version, so a process killed part way leaves
// the archive at the last whole step. Refuses an archive of a newer version,
// and a file that holds tables of some other program.
Result<void> MigrateArchive(SqliteDatabase& db);

}  // namespace tarvin
