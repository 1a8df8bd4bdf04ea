/*
 * Opens the archive database and gives the front ends a single call that catalogues a saved
 * record. Open prepares the connection, migrates the schema and then switches the journal mode,
 * turning a failure at any stage into a message that names the file. CatalogueSavedRecord opens an
 * archive for that one call and hands the record to Catalogue.
 */
#include "core/archive/Archive.h"

#include "core/archive/ArchiveSchema.h"

namespace tarvin {
namespace {

Failure Refused(const std::filesystem::path& file, const std::string& why) {
  return Failure{"The archive " + file.string() + " cannot be used: " + why +
                 ". The record files are untouched; move the archive aside to start a new one."};
}

// Readers (the window, `archive list`) go on while a collect writes, and a
// process killed mid-write leaves the last commit whole.
Result<void> UseWriteAheadLog(SqliteDatabase& db) {
  Result<SqliteStatement> wal = db.Prepare("PRAGMA journal_mode = WAL");
  if (!wal) return Failure{wal.error()};
  if (!wal->Step()) return Failure{wal->error()};
  if (wal->Text(0) != "wal") return Failure{"it cannot keep a write-ahead log"};
  return {};
}

}  // namespace

std::string_view RecordSourceName(RecordSource source) {
  switch (source) {
    case RecordSource::Download: return "download";
    case RecordSource::Collect: return "collect";
    case RecordSource::Import: return "import";
    case RecordSource::Replay: return "replay";
    case RecordSource::Realtime: return "realtime";
    case RecordSource::Window: return "window";
  }
  // Reached only by a value outside the enum.
  return "download";
}

std::filesystem::path Archive::PathIn(const std::string& dataFolder) {
  return std::filesystem::path(dataFolder) / "archive.sqlite";
}

Result<Archive> Archive::Open(const std::filesystem::path& file) {
  Result<SqliteDatabase> opened = SqliteDatabase::Open(file);
  if (!opened) return Refused(file, opened.error());
  SqliteDatabase& db = opened.value();
  // SQLite keeps foreign key enforcement per connection and ignores a change to it inside a
  // transaction, so it is set on every open, ahead of the migration.
  if (Result<void> set = db.Execute("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL"); !set) {
    return Refused(file, set.error());
  }
  // The schema first: it reads the version before it writes anything, so a
  // file this program must not use stays exactly as it was.
  if (Result<void> migrated = MigrateArchive(db); !migrated) return Refused(file, migrated.error());
  // The journal mode is recorded in the database file, so it changes only after the migration has
  // accepted that file.
  if (Result<void> wal = UseWriteAheadLog(db); !wal) return Refused(file, wal.error());
  return Archive(std::move(db), file);
}

Result<CataloguedDownload> CatalogueSavedRecord(const std::string& dataFolder, const std::filesystem::path& record,
                                                RecordSource source, bool complete) {
  // The record is already on disk, so each failure says so before giving the reason.
  const auto failed = [&record](const std::string& why) {
    return Failure{record.filename().string() + " is saved, but not catalogued in the archive. " + why};
  };
  Result<Archive> archive = Archive::Open(Archive::PathIn(dataFolder));
  if (!archive) return failed(archive.error());
  Result<CataloguedDownload> catalogued = archive->Catalogue(record, source, complete);
  if (!catalogued) return failed(catalogued.error());
  return catalogued;
}

}  // namespace tarvin
