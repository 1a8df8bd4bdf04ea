/*
 * Copies the downloads that a fleet server still lacks from the local archive into its PostgreSQL
 * database. PushDataFolder opens the archive and hands it to PushArchive, which connects, prepares
 * the schema and the staging table, and then takes the waiting downloads one after another.
 * PushOne sends a download in a single transaction: the logger, the download's row, its channels
 * and statistics, and last the readings by way of the staging table. The mark in the archive
 * follows the commit, so a run that breaks off can be repeated. The first failure ends the run,
 * and the report keeps what was done before it.
 */
#include "outlets/postgres/FleetPush.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>

#include "outlets/postgres/FleetSchema.h"
#include "outlets/postgres/FleetTarget.h"
#include "outlets/postgres/PgConnection.h"
#include "outlets/postgres/StagingCopy.h"

namespace tarvin::outlets {
namespace {

using Param = std::optional<std::string>;

// Numbers travel to the server as text; the statements cast them where the type matters, as in
// $3::bigint.
Param Number(std::int64_t value) { return std::to_string(value); }
Param Real(const std::optional<double>& value) {
  if (!value) return std::nullopt;
  char text[40];
  // 17 significant digits are enough to read the same double back. The longest result, such as
  // -1.7976931348623157e+308, has 24 characters and fits the buffer.
  std::snprintf(text, sizeof text, "%.17g", *value);
  return std::string(text);
}
Param Seconds(const std::optional<std::int64_t>& utc) {
  return utc ? Number(*utc) : std::nullopt;
}

// Made once a connection; emptied at every commit.
constexpr const char* StagingTable =
    "CREATE TEMPORARY TABLE IF NOT EXISTS tarvin_staging (channel smallint, ts timestamptz, value real) "
    "ON COMMIT DELETE ROWS";

// Inserts the logger or updates the row with its serial. Firmware and name are overwritten by each
// push, even with empty text; only model and device type are protected.
Result<void> PushLogger(PgConnection& db, const DownloadExport& d) {
  // A download without the model or device type (an old file) keeps what an
  // earlier one said.
  Result<PgRows> done = db.Run(
      "INSERT INTO loggers (serial, model, device_type, firmware, name) VALUES ($1, $2, $3, $4, $5) "
      "ON CONFLICT (serial) DO UPDATE SET "
      "model = CASE WHEN excluded.model <> '' THEN excluded.model ELSE loggers.model END, "
      "device_type = CASE WHEN excluded.device_type <> 0 THEN excluded.device_type ELSE loggers.device_type END, "
      "firmware = excluded.firmware, name = excluded.name",
      {d.download.serial, d.download.model, Number(d.deviceType), d.firmware, d.download.name});
  if (!done) return Failure{done.error()};
  return {};
}

// The server's id of the new download; none when the server has it already.
Result<std::optional<std::string>> PushDownloadRow(PgConnection& db, const DownloadExport& d, const std::string& site) {
  const ArchivedDownload& a = d.download;
  Result<PgRows> inserted = db.Run(
      "INSERT INTO downloads (logger_serial, sha256, downloaded_at, utc_offset, file, readings, first_ts, last_ts, "
      "complete, source, site) VALUES ($1, $2, to_timestamp($3::bigint), $4, $5, $6, to_timestamp($7::bigint), "
      "to_timestamp($8::bigint), $9, $10, $11) ON CONFLICT (logger_serial, sha256) DO NOTHING RETURNING id",
      {a.serial, a.sha256, Number(a.downloadedAt), Number(a.utcOffsetSeconds), a.file, Number(a.readings),
       Seconds(a.first), Seconds(a.last), std::string(a.complete ? "true" : "false"), a.source, site});
  if (!inserted) return Failure{inserted.error()};
  // On a conflict DO NOTHING also returns no row, so an empty result means that this logger's
  // download with the same sha256 is already stored.
  if (inserted->Count() == 0) return std::optional<std::string>();
  return std::optional<std::string>(inserted->Text(0, 0));
}

// Plain inserts are enough here: the id was made in this same transaction, so no earlier rows can
// belong to it. An error returns before the commit.
Result<void> PushChannels(PgConnection& db, const DownloadExport& d, const std::string& id) {
  for (const DownloadExport::Channel& c : d.channels) {
    Result<PgRows> done = db.Run(
        "INSERT INTO channels (download_id, idx, name, unit, kind, decimals, low, high) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
        {id, Number(c.index), c.name, c.unit, Number(c.kind), Number(c.decimals), Real(c.low), Real(c.high)});
    if (!done) return Failure{done.error()};
  }
  for (const DownloadExport::Statistics& s : d.statistics) {
    Result<PgRows> done = db.Run(
        "INSERT INTO statistics (download_id, channel, minimum, maximum, mean, mkt, above_high_s, below_low_s, "
        "excursions) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
        {id, Number(s.channel), Real(s.minimum), Real(s.maximum), Real(s.mean), Real(s.mkt),
         Number(s.aboveHighSeconds), Number(s.belowLowSeconds), Number(s.excursions)});
    if (!done) return Failure{done.error()};
  }
  return {};
}

// The readings the server has of this logger are kept, the others added.
// Pushes of one logger take turns (from other sites too), so each sees what
// the one before committed; the test for a reading already there is then a
// plain anti-join, which costs half of what ON CONFLICT's checked insertion
// of every row does. The unique key still refuses what anything else added
// meanwhile, failing the push rather than doubling a reading.
Result<std::int64_t> PushReadings(PgConnection& db, const DownloadExport& d, const std::string& id) {
  // The lock belongs to the transaction and the server releases it at commit or rollback, so no
  // path has to unlock. Two serials with the same hash merely wait for each other.
  if (Result<PgRows> turn = db.Run("SELECT pg_advisory_xact_lock(hashtext('tarvin readings ' || $1))",
                                   {d.download.serial});
      !turn) {
    return Failure{turn.error()};
  }
  // CopyIn pulls the rows piece by piece through the lambda, which refers to this object.
  StagingCopy rows(d);
  Result<void> copied = db.CopyIn("COPY tarvin_staging (channel, ts, value) FROM STDIN (FORMAT binary)",
                                  [&rows](std::string& piece) { return rows.Next(piece); });
  if (!copied) return Failure{copied.error()};
  // A reading already on the server keeps the download_id it first came with. With 100 staged rows
  // of which 40 are there, 60 are inserted and 60 is the count returned.
  Result<PgRows> inserted = db.Run(
      "INSERT INTO readings (logger_serial, channel, ts, value, download_id) "
      "SELECT $1, s.channel, s.ts, s.value, $2 FROM tarvin_staging s "
      "WHERE NOT EXISTS (SELECT 1 FROM readings r WHERE r.logger_serial = $1 AND r.channel = s.channel "
      "AND r.ts = s.ts)",
      {d.download.serial, id});
  if (!inserted) return Failure{inserted.error()};
  return inserted->Affected();
}

// One download in one transaction.
Result<PushedDownload> PushOne(PgConnection& db, const DownloadExport& d, const std::string& site) {
  PushedDownload pushed{d.download.id, d.download.serial, d.download.file, false, 0};
  PgTransaction transaction(db);
  if (Result<void> begun = transaction.Begin(); !begun) return Failure{begun.error()};
  // Comes before the test for a known download, so a repeated download still refreshes the
  // logger's row.
  if (Result<void> logger = PushLogger(db, d); !logger) return Failure{logger.error()};
  Result<std::optional<std::string>> id = PushDownloadRow(db, d, site);
  if (!id) return Failure{id.error()};
  if (!id.value()) {
    // Its readings came in the same transaction as its row.
    pushed.alreadyThere = true;
  } else {
    if (Result<void> channels = PushChannels(db, d, *id.value()); !channels) return Failure{channels.error()};
    Result<std::int64_t> values = PushReadings(db, d, *id.value());
    if (!values) return Failure{values.error()};
    pushed.newValues = values.value();
  }
  // Also reached for a download already there, where the commit keeps the logger's update.
  if (Result<void> committed = transaction.Commit(); !committed) return Failure{committed.error()};
  return pushed;
}

std::int64_t NowUtc() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Works through the archive's waiting list in order. A failure is returned inside the report
// rather than thrown away with it, so the caller still sees which downloads went.
PushReport PushArchive(Archive& archive, const std::string& connection, const std::string& site,
                       const std::function<void(const PushedDownload&)>& each) {
  PushReport report;
  Result<FleetTarget> target = ParseFleetTarget(connection);
  if (!target) {
    report.failure = target.error();
    return report;
  }
  report.server = target->shown;
  // Returns a copy of the report as it stands, including the downloads finished so far.
  const auto failed = [&report](const std::string& why) {
    report.failure = "Push to " + report.server + " stopped: " + why;
    return report;
  };
  Result<PgConnection> db = PgConnection::Open(target->keywords, target->values);
  if (!db) return failed(db.error());
  // The value returned is the key under which the archive lists what is waiting and records what
  // was pushed, so both calls below must use the same one.
  Result<std::string> fleet = PrepareFleetSchema(db.value());
  if (!fleet) return failed(fleet.error());
  // A temporary table lives as long as its connection. It is made outside the downloads'
  // transactions, so rolling one of them back does not remove it.
  if (Result<PgRows> staging = db->Run(StagingTable); !staging) return failed(staging.error());
  // The list is read once; a download archived while this runs waits for the next push.
  Result<std::vector<std::int64_t>> waiting = archive.DownloadsNotPushed(fleet.value());
  if (!waiting) return failed("the archive: " + waiting.error());
  for (const std::int64_t download : waiting.value()) {
    Result<DownloadExport> exported = archive.Export(download);
    if (!exported) return failed("the archive: " + exported.error());
    Result<PushedDownload> pushed = PushOne(db.value(), exported.value(), site);
    if (!pushed) return failed(pushed.error());
    // After the commit: a mark that fails to be written only means the next
    // push finds the download there and marks it then.
    if (Result<void> marked = archive.MarkPushed(download, fleet.value(), NowUtc()); !marked) {
      return failed("the server has " + exported->download.file + ", but the archive could not note it: " +
                    marked.error());
    }
    // Reached only after both the commit and the mark, so a download whose mark failed is neither
    // listed nor announced.
    report.downloads.push_back(pushed.value());
    // The callback is empty by default, and calling an empty std::function would throw.
    if (each) each(pushed.value());
  }
  return report;
}

PushReport PushDataFolder(const std::string& dataFolder, const std::string& connection,
                          const std::function<void(const PushedDownload&)>& each) {
  Result<Archive> archive = Archive::Open(Archive::PathIn(dataFolder));
  if (!archive) {
    PushReport report;
    report.failure = archive.error();
    return report;
  }
  // The array starts as zeros and gethostname is given one byte less, so the text stays terminated
  // even if a long name is cut off.
  std::array<char, 256> host{};
  // Without a host name the push still goes ahead, with an empty site.
  if (::gethostname(host.data(), host.size() - 1) != 0) host[0] = '\0';
  return PushArchive(archive.value(), connection, host.data(), each);
}

}  // namespace tarvin::outlets
