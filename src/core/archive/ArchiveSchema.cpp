#include "core/archive/ArchiveSchema.h"

#include <array>
#include <string>
#include <string_view>

namespace tarvin {
namespace {

// Step n takes the schema from version n to n + 1. Steps are only ever
// appended: an archive in the field may be at any earlier version.
constexpr std::array<std::string_view, 3> Migrations{
    R"sql(
CREATE TABLE loggers (
  id INTEGER PRIMARY KEY,
  serial TEXT NOT NULL UNIQUE,
  model TEXT NOT NULL,
  device_type INTEGER NOT NULL,
  firmware TEXT NOT NULL,
  name TEXT NOT NULL
);
CREATE TABLE downloads (
  id INTEGER PRIMARY KEY,
  logger INTEGER NOT NULL REFERENCES loggers(id),
  downloaded_at INTEGER NOT NULL,
  utc_offset INTEGER NOT NULL,
  file TEXT NOT NULL UNIQUE,
  sha256 TEXT NOT NULL,
  readings INTEGER NOT NULL,
  first_time INTEGER,
  last_time INTEGER,
  complete INTEGER NOT NULL,
  source TEXT NOT NULL
    CHECK (source IN ('download', 'collect', 'import', 'replay', 'realtime', 'window'))
);
CREATE INDEX downloads_of_logger ON downloads(logger, first_time);
CREATE TABLE channels (
  download INTEGER NOT NULL REFERENCES downloads(id) ON DELETE CASCADE,
  idx INTEGER NOT NULL,
  name TEXT NOT NULL,
  unit TEXT NOT NULL,
  kind INTEGER NOT NULL,
  decimals INTEGER NOT NULL,
  low REAL,
  high REAL,
  PRIMARY KEY (download, idx)
) WITHOUT ROWID;
CREATE TABLE readings (
  logger INTEGER NOT NULL,
  time INTEGER NOT NULL,
  download INTEGER NOT NULL REFERENCES downloads(id) ON DELETE CASCADE,
  v1 REAL, v2 REAL, v3 REAL, v4 REAL, v5 REAL, v6 REAL, v7 REAL, v8 REAL,
  PRIMARY KEY (logger, time)
) WITHOUT ROWID;
CREATE INDEX readings_of_download ON readings(download);
CREATE TABLE statistics (
  download INTEGER NOT NULL REFERENCES downloads(id) ON DELETE CASCADE,
  channel INTEGER NOT NULL,
  minimum REAL,
  maximum REAL,
  mean REAL,
  mkt REAL,
  above_high_s INTEGER NOT NULL,
  below_low_s INTEGER NOT NULL,
  excursions INTEGER NOT NULL,
  PRIMARY KEY (download, channel)
) WITHOUT ROWID;
)sql",
    // The audit trail (AuditTrail.h): append-only, so the triggers refuse
    // any change to an entry that is there; the hash chain and the
    // signatures tell one made behind their back.
    R"sql(
CREATE TABLE audit (
  seq INTEGER PRIMARY KEY,
  time INTEGER NOT NULL,
  user TEXT NOT NULL,
  host TEXT NOT NULL,
  version TEXT NOT NULL,
  serial TEXT NOT NULL,
  action TEXT NOT NULL,
  details TEXT NOT NULL,
  reason TEXT NOT NULL,
  record TEXT NOT NULL,
  previous TEXT NOT NULL,
  key TEXT NOT NULL,
  hash TEXT NOT NULL,
  signature TEXT NOT NULL
);
CREATE INDEX audit_of_serial ON audit(serial, time);
CREATE INDEX audit_of_record ON audit(record);
CREATE TRIGGER audit_kept BEFORE UPDATE ON audit BEGIN SELECT RAISE(ABORT, 'audit entries cannot be changed'); END;
CREATE TRIGGER audit_whole BEFORE DELETE ON audit BEGIN SELECT RAISE(ABORT, 'audit entries cannot be deleted'); END;
)sql",
    // Which downloads went to which fleet server (named by the id the server
    // keeps), written only after the server committed them.
    R"sql(
CREATE TABLE pushes (
  download INTEGER NOT NULL REFERENCES downloads(id) ON DELETE CASCADE,
  fleet TEXT NOT NULL,
  pushed_at INTEGER NOT NULL,
  PRIMARY KEY (download, fleet)
) WITHOUT ROWID;
)sql",
};

Result<std::int64_t> Version(SqliteDatabase& db) {
  Result<std::int64_t> version = db.QueryInteger("PRAGMA user_version");
  if (!version) return version;
  if (version.value() == 0) {
    // A version-0 file must be empty: tables there belong to something else.
    Result<std::int64_t> tables = db.QueryInteger("SELECT count(*) FROM sqlite_schema");
    if (!tables) return tables;
    if (tables.value() != 0) return Failure{"it holds tables of another program"};
  }
  return version;
}

}  // namespace

std::int64_t ArchiveSchemaVersion() { return static_cast<std::int64_t>(Migrations.size()); }

Result<void> MigrateArchive(SqliteDatabase& db) {
  Result<std::int64_t> version = Version(db);
  if (!version) return Failure{version.error()};
  if (version.value() > ArchiveSchemaVersion()) {
    return Failure{"it was made by a newer Tarvin (schema version " + std::to_string(version.value()) +
                   "; this one knows up to " + std::to_string(ArchiveSchemaVersion()) + ")"};
  }
  for (std::int64_t step = version.value(); step < ArchiveSchemaVersion(); ++step) {
    SqliteTransaction transaction(db);
    if (Result<void> begun = transaction.Begin(); !begun) return begun;
    // Another process may have migrated while this one waited for the lock.
    Result<std::int64_t> now = db.QueryInteger("PRAGMA user_version");
    if (!now) return Failure{now.error()};
    if (now.value() > step) continue;
    if (Result<void> done = db.Execute(Migrations[static_cast<std::size_t>(step)]); !done) return done;
    if (Result<void> set = db.Execute("PRAGMA user_version = " + std::to_string(step + 1)); !set) return set;
    if (Result<void> committed = transaction.Commit(); !committed) return committed;
  }
  return {};
}

}  // namespace tarvin
