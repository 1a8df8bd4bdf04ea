/*
 * Brings the current schema of a PostgreSQL database to the layout a push needs, and refuses one
 * that does not fit. PrepareFleetSchema works in one transaction: it takes a lock, checks the
 * tables already there, reads or creates the version row, runs the missing steps, stores the new
 * version, then checks columns and unique keys strictly. A return before the commit leaves the
 * rollback to PgTransaction's destructor. Steps, Columns and UniqueKeys describe the same tables,
 * so a new step may need matching entries in the other two.
 */
#include "outlets/postgres/FleetSchema.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tarvin::outlets {
namespace {

// Step n takes the schema from version n to n + 1; steps are only appended.
// Readings are narrow, one row a value, so every question is one indexed
// range over (logger_serial, channel, ts); the unique key keeps each time
// stamp once however many downloads and sites bring it. They carry no
// foreign key: checking one per row would double the cost of a push.
constexpr std::array<std::string_view, 1> Steps{
    R"sql(
CREATE TABLE IF NOT EXISTS loggers (
  serial text PRIMARY KEY,
  model text NOT NULL,
  device_type integer NOT NULL,
  firmware text NOT NULL,
  name text NOT NULL
);
CREATE TABLE IF NOT EXISTS downloads (
  id bigserial PRIMARY KEY,
  logger_serial text NOT NULL REFERENCES loggers (serial),
  sha256 text NOT NULL,
  downloaded_at timestamptz NOT NULL,
  utc_offset integer NOT NULL,
  file text NOT NULL,
  readings integer NOT NULL,
  first_ts timestamptz,
  last_ts timestamptz,
  complete boolean NOT NULL,
  source text NOT NULL,
  site text NOT NULL,
  pushed_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (logger_serial, sha256)
);
CREATE TABLE IF NOT EXISTS channels (
  download_id bigint NOT NULL REFERENCES downloads (id) ON DELETE CASCADE,
  idx smallint NOT NULL,
  name text NOT NULL,
  unit text NOT NULL,
  kind smallint NOT NULL,
  decimals smallint NOT NULL,
  low double precision,
  high double precision,
  PRIMARY KEY (download_id, idx)
);
CREATE TABLE IF NOT EXISTS statistics (
  download_id bigint NOT NULL REFERENCES downloads (id) ON DELETE CASCADE,
  channel smallint NOT NULL,
  minimum double precision,
  maximum double precision,
  mean double precision,
  mkt double precision,
  above_high_s bigint NOT NULL,
  below_low_s bigint NOT NULL,
  excursions bigint NOT NULL,
  PRIMARY KEY (download_id, channel)
);
CREATE TABLE IF NOT EXISTS readings (
  logger_serial text NOT NULL,
  channel smallint NOT NULL,
  ts timestamptz NOT NULL,
  value real,
  download_id bigint NOT NULL,
  UNIQUE (logger_serial, channel, ts)
);
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'timescaledb') THEN
    PERFORM create_hypertable('readings', 'ts', if_not_exists => true, migrate_data => true);
  END IF;
END
$$;
)sql",
};

// One column a table must have. The type is compared as plain text with data_type, so it holds the
// long spelling: what a step declares as bigserial is listed as bigint, and timestamptz as
// timestamp with time zone. Columns not listed, such as pushed_at with its default, are not
// checked.
struct Column {
  std::string_view table;
  std::string_view name;
  std::string_view type;  // as information_schema names it
};

// What the push writes and reads, in the order the tables are made.
constexpr std::array Columns{
    Column{"tarvin_schema", "version", "integer"},
    Column{"tarvin_schema", "fleet_id", "uuid"},
    Column{"loggers", "serial", "text"},
    Column{"loggers", "model", "text"},
    Column{"loggers", "device_type", "integer"},
    Column{"loggers", "firmware", "text"},
    Column{"loggers", "name", "text"},
    Column{"downloads", "id", "bigint"},
    Column{"downloads", "logger_serial", "text"},
    Column{"downloads", "sha256", "text"},
    Column{"downloads", "downloaded_at", "timestamp with time zone"},
    Column{"downloads", "utc_offset", "integer"},
    Column{"downloads", "file", "text"},
    Column{"downloads", "readings", "integer"},
    Column{"downloads", "first_ts", "timestamp with time zone"},
    Column{"downloads", "last_ts", "timestamp with time zone"},
    Column{"downloads", "complete", "boolean"},
    Column{"downloads", "source", "text"},
    Column{"downloads", "site", "text"},
    Column{"channels", "download_id", "bigint"},
    Column{"channels", "idx", "smallint"},
    Column{"channels", "name", "text"},
    Column{"channels", "unit", "text"},
    Column{"channels", "kind", "smallint"},
    Column{"channels", "decimals", "smallint"},
    Column{"channels", "low", "double precision"},
    Column{"channels", "high", "double precision"},
    Column{"statistics", "download_id", "bigint"},
    Column{"statistics", "channel", "smallint"},
    Column{"statistics", "minimum", "double precision"},
    Column{"statistics", "maximum", "double precision"},
    Column{"statistics", "mean", "double precision"},
    Column{"statistics", "mkt", "double precision"},
    Column{"statistics", "above_high_s", "bigint"},
    Column{"statistics", "below_low_s", "bigint"},
    Column{"statistics", "excursions", "bigint"},
    Column{"readings", "logger_serial", "text"},
    Column{"readings", "channel", "smallint"},
    Column{"readings", "ts", "timestamp with time zone"},
    Column{"readings", "value", "real"},
    Column{"readings", "download_id", "bigint"},
};

// The unique keys ON CONFLICT names.
struct UniqueKey {
  std::string_view table;
  // Names in index order, joined by a bare comma, because CheckUniqueKeys compares the whole
  // string: logger_serial,sha256 does not match an index on (sha256, logger_serial).
  std::string_view columns;  // as array_to_string gives them
};
constexpr std::array UniqueKeys{
    UniqueKey{"loggers", "serial"},
    UniqueKey{"downloads", "logger_serial,sha256"},
    UniqueKey{"channels", "download_id,idx"},
    UniqueKey{"statistics", "download_id,channel"},
    UniqueKey{"readings", "logger_serial,channel,ts"},
};

Failure Refused(const std::string& why) {
  // The promise that nothing was changed rests on the callers: each refusal has to come back
  // before the commit, so that the rollback takes away tables made earlier in the same
  // transaction.
  return Failure{"The fleet server's database has tables Tarvin cannot use: " + why +
                 ". Nothing was changed there; push to a database of its own."};
}

// Every column of the tables that are there checked against what the push
// needs; a table that is not there yet is fine unless `all`.
Result<void> CheckColumns(PgConnection& db, bool all) {
  Result<PgRows> rows = db.Run(
      "SELECT table_name, column_name, data_type FROM information_schema.columns "
      "WHERE table_schema = current_schema() AND table_name IN "
      "('tarvin_schema', 'loggers', 'downloads', 'channels', 'statistics', 'readings')");
  if (!rows) return Failure{rows.error()};
  // Table name to column name to type. A table gets an entry only through one of its columns, so
  // no entry means not there.
  std::map<std::string, std::map<std::string, std::string>> tables;
  for (int r = 0; r < rows->Count(); ++r) tables[rows->Text(r, 0)][rows->Text(r, 1)] = rows->Text(r, 2);
  for (const Column& column : Columns) {
    const auto table = tables.find(std::string(column.table));
    if (table == tables.end()) {
      // Before the steps a missing table is one they will create; after them it is an error.
      if (all) return Refused("the table " + std::string(column.table) + " is missing");
      continue;
    }
    const auto found = table->second.find(std::string(column.name));
    if (found == table->second.end()) {
      return Refused("the table " + std::string(column.table) + " has no column " + std::string(column.name) +
                     " (" + std::string(column.type) + ")");
    }
    if (found->second != column.type) {
      return Refused("the column " + std::string(column.name) + " of the table " + std::string(column.table) +
                     " is " + found->second + ", not " + std::string(column.type));
    }
  }
  return {};
}

// Looks up each key in the catalog, since ON CONFLICT on columns without a matching unique index
// is an error in PostgreSQL that would only show at the push. Primary keys count too: their
// indexes are marked unique, which is how loggers (serial) passes.
Result<void> CheckUniqueKeys(PgConnection& db) {
  for (const UniqueKey& key : UniqueKeys) {
    // indkey holds column numbers; WITH ORDINALITY keeps their places, so the names are joined in
    // key order, not table order.
    Result<PgRows> found = db.Run(
        "SELECT 1 FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid "
        "WHERE c.relname = $1 AND c.relnamespace = current_schema()::regnamespace AND i.indisunique "
        "AND (SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(i.indkey) WITH ORDINALITY k(attnum, n) "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum) = $2",
        {std::string(key.table), std::string(key.columns)});
    if (!found) return Failure{found.error()};
    if (found->Count() == 0) {
      return Refused("the table " + std::string(key.table) + " has no unique key on (" + std::string(key.columns) +
                     ")");
    }
  }
  return {};
}

}  // namespace

Result<std::string> PrepareFleetSchema(PgConnection& db) {
  PgTransaction transaction(db);
  if (Result<void> begun = transaction.Begin(); !begun) return Failure{begun.error()};
  // Two sites that meet an empty server at once make the schema once.
  if (Result<PgRows> locked = db.Run("SELECT pg_advisory_xact_lock(7413250029)"); !locked) {
    return Failure{locked.error()};
  }
  // Runs before the steps because CREATE TABLE IF NOT EXISTS passes over a table of the same name
  // whatever its columns are; a foreign key to a missing column would then fail in the server's
  // words instead of naming the mismatch.
  if (Result<void> checked = CheckColumns(db, false); !checked) return Failure{checked.error()};
  // to_regclass gives NULL for an unknown table. Selecting from it directly would raise an error,
  // and that would abort the whole transaction.
  Result<PgRows> known = db.Run("SELECT to_regclass('tarvin_schema') IS NOT NULL");
  if (!known) return Failure{known.error()};
  std::int64_t version = 0;
  if (known->Text(0, 0) == "t") {
    Result<PgRows> row = db.Run("SELECT version FROM tarvin_schema");
    if (!row) return Failure{row.error()};
    // The update below has no WHERE and the fleet's id is read from the first row, so both rely on
    // there being exactly one.
    if (row->Count() != 1) return Refused("the table tarvin_schema holds " + std::to_string(row->Count()) + " rows, not one");
    version = std::stoll(row->Text(0, 0));
  } else {
    // Two statements in one call work only because no parameters are passed. Version 0 makes the
    // loop below start at the first step, and the default draws the fleet's id here, once; later
    // runs read it back.
    Result<PgRows> made = db.Run(
        "CREATE TABLE tarvin_schema (version integer NOT NULL, fleet_id uuid NOT NULL DEFAULT gen_random_uuid()); "
        "INSERT INTO tarvin_schema (version) VALUES (0)");
    if (!made) return Failure{made.error()};
  }
  const auto latest = static_cast<std::int64_t>(Steps.size());
  if (version > latest) {
    return Failure{"The fleet server's schema was made by a newer Tarvin (version " + std::to_string(version) +
                   "; this one knows up to " + std::to_string(latest) + "); nothing was pushed."};
  }
  // With one step, version 0 runs Steps[0] and version 1 runs nothing.
  for (std::int64_t step = version; step < latest; ++step) {
    if (Result<PgRows> done = db.Run(Steps[static_cast<std::size_t>(step)]); !done) return Failure{done.error()};
  }
  // Stored in the same transaction as the steps, so the version and the tables change together or
  // not at all.
  if (Result<PgRows> set = db.Run("UPDATE tarvin_schema SET version = $1", {std::to_string(latest)}); !set) {
    return Failure{set.error()};
  }
  // Needed even when no step ran: a database at version 1 whose downloads table was dropped passes
  // the first check and is refused here.
  if (Result<void> checked = CheckColumns(db, true); !checked) return Failure{checked.error()};
  if (Result<void> keys = CheckUniqueKeys(db); !keys) return Failure{keys.error()};
  Result<PgRows> fleet = db.Run("SELECT fleet_id FROM tarvin_schema");
  if (!fleet) return Failure{fleet.error()};
  // The id is handed out only after the commit, so a caller does not get one for a fleet that was
  // rolled back.
  if (Result<void> committed = transaction.Commit(); !committed) return Failure{committed.error()};
  return fleet->Text(0, 0);
}

}  // namespace tarvin::outlets
