// Archive::Downloads, History and Check: what the archive answers.
#include <cmath>
#include <limits>
#include <unordered_map>

#include "core/archive/Archive.h"
#include "core/crypto/Sha256.h"
#include "core/records/RecordFileReader.h"

namespace tarvin {
namespace {

// These take the place of a missing bound, so one prepared query serves open and closed ranges
// alike.
constexpr std::int64_t Earliest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Latest = std::numeric_limits<std::int64_t>::max();

// Keeps a NULL apart from a stored 0, which is a real time, the start of 1970.
std::optional<std::int64_t> OptionalInteger(const SqliteStatement& row, int column) {
  return row.IsNull(column) ? std::nullopt : std::optional<std::int64_t>(row.Integer(column));
}

Result<std::int64_t> LoggerId(SqliteDatabase& db, const std::string& serial) {
  Result<SqliteStatement> find = db.Prepare("SELECT id FROM loggers WHERE serial = ?1");
  if (!find) return Failure{find.error()};
  find->Bind(1, std::string_view(serial));
  if (!find->Step()) {
    // An error while stepping must not be reported as an unknown serial number, so it is looked at
    // first.
    if (!find->error().empty()) return Failure{find->error()};
    return Failure{"No logger with the serial number " + serial + " is in the archive."};
  }
  return find->Integer(0);
}

// Channels can differ between downloads of one logger; the latest download decides, and the higher
// id wins when two have the same time. A logger without downloads makes the inner query NULL,
// which matches nothing and gives an empty list.
Result<std::vector<HistoryChannel>> LatestChannels(SqliteDatabase& db, std::int64_t logger) {
  Result<SqliteStatement> query = db.Prepare(
      "SELECT idx, name, unit FROM channels WHERE download = "
      "(SELECT id FROM downloads WHERE logger = ?1 ORDER BY downloaded_at DESC, id DESC LIMIT 1) ORDER BY idx");
  if (!query) return Failure{query.error()};
  query->Bind(1, logger);
  std::vector<HistoryChannel> channels;
  while (query->Step()) {
    channels.push_back({static_cast<std::int32_t>(query->Integer(0)), query->Text(1), query->Text(2)});
  }
  if (!query->error().empty()) return Failure{query->error()};
  return channels;
}

// Loaded once as a map, so that History can give each reading the offset of its own download
// without a join or a query per row.
Result<std::unordered_map<std::int64_t, std::int32_t>> DownloadOffsets(SqliteDatabase& db, std::int64_t logger) {
  Result<SqliteStatement> query = db.Prepare("SELECT id, utc_offset FROM downloads WHERE logger = ?1");
  if (!query) return Failure{query.error()};
  query->Bind(1, logger);
  std::unordered_map<std::int64_t, std::int32_t> offsets;
  while (query->Step()) offsets[query->Integer(0)] = static_cast<std::int32_t>(query->Integer(1));
  if (!query->error().empty()) return Failure{query->error()};
  return offsets;
}

}  // namespace

// The range test is an overlap, with `from` included and `to` excluded. A download covering 100 to
// 200 is found with from = 200, as 200 >= 200, but not with to = 100, as 100 < 100 fails. One
// without reading times is placed by its download time instead.
Result<std::vector<ArchivedDownload>> Archive::Downloads(const DownloadFilter& filter) {
  Result<SqliteStatement> query = db_.Prepare(
      "SELECT * FROM ("
      " SELECT d.id, l.serial, l.model, l.name, d.downloaded_at, d.utc_offset, d.file, d.readings, d.complete,"
      "  d.sha256, d.source, d.first_time, d.last_time,"
      "  (SELECT coalesce(sum(s.excursions), 0) FROM statistics s WHERE s.download = d.id) AS excursions"
      " FROM downloads d JOIN loggers l ON l.id = d.logger"
      " WHERE (?1 = '' OR l.serial = ?1)"
      " AND coalesce(d.last_time, d.downloaded_at) >= ?2 AND coalesce(d.first_time, d.downloaded_at) < ?3"
      " AND (?5 IS NULL OR d.id = ?5)"
      ") WHERE ?4 = 0 OR excursions > 0 ORDER BY downloaded_at, id");
  if (!query) return Failure{query.error()};
  query->Bind(1, std::string_view(filter.serial));
  query->Bind(2, filter.from.value_or(Earliest)).Bind(3, filter.to.value_or(Latest));
  query->Bind(4, std::int64_t{filter.excursionsOnly ? 1 : 0});
  // A parameter left unbound is NULL in SQLite, and the query takes a NULL ?5 as no restriction on
  // the id.
  if (filter.id) query->Bind(5, *filter.id);
  std::vector<ArchivedDownload> downloads;
  while (query->Step()) {
    // The numbers follow the order of the inner SELECT, from id at 0 to excursions at 13. A column
    // added in the middle shifts all those after it.
    ArchivedDownload d;
    d.id = query->Integer(0);
    d.serial = query->Text(1);
    d.model = query->Text(2);
    d.name = query->Text(3);
    d.downloadedAt = query->Integer(4);
    d.utcOffsetSeconds = static_cast<std::int32_t>(query->Integer(5));
    d.file = query->Text(6);
    d.readings = static_cast<std::int32_t>(query->Integer(7));
    d.complete = query->Integer(8) != 0;
    d.sha256 = query->Text(9);
    d.source = query->Text(10);
    // Both times may be NULL in the schema and must stay absent, not turn into 0.
    d.first = OptionalInteger(query.value(), 11);
    d.last = OptionalInteger(query.value(), 12);
    d.excursions = query->Integer(13);
    downloads.push_back(std::move(d));
  }
  if (!query->error().empty()) return Failure{query->error()};
  return downloads;
}

// An unknown serial is a failure, while a known logger with nothing in the range gives a history
// with channels and no readings. The range includes `from` and excludes `to`, so adjoining ranges
// do not repeat a reading.
Result<LoggerHistory> Archive::History(const std::string& serial, std::optional<std::int64_t> from,
                                       std::optional<std::int64_t> to) {
  Result<std::int64_t> logger = LoggerId(db_, serial);
  if (!logger) return Failure{logger.error()};
  LoggerHistory history;
  history.serial = serial;
  Result<std::vector<HistoryChannel>> channels = LatestChannels(db_, logger.value());
  if (!channels) return Failure{channels.error()};
  history.channels = std::move(channels.value());
  Result<std::unordered_map<std::int64_t, std::int32_t>> offsets = DownloadOffsets(db_, logger.value());
  if (!offsets) return Failure{offsets.error()};

  Result<SqliteStatement> query = db_.Prepare(
      "SELECT time, download, v1, v2, v3, v4, v5, v6, v7, v8 FROM readings "
      "WHERE logger = ?1 AND time >= ?2 AND time < ?3 ORDER BY time");
  if (!query) return Failure{query.error()};
  query->Bind(1, logger.value()).Bind(2, from.value_or(Earliest)).Bind(3, to.value_or(Latest));
  // The latest download's channels set the width for the whole history. If it has two, values in
  // v3 and beyond stay NaN, also for older readings that have them.
  const std::size_t channelCount = std::min(history.channels.size(), MaxChannels);
  while (query->Step()) {
    HistoryReading& reading = history.readings.emplace_back();
    reading.time = query->Integer(0);
    // The offset belongs to the download that brought the reading, so it can change along the
    // history, for instance between summer and winter time.
    reading.utcOffsetSeconds = offsets.value()[query->Integer(1)];
    reading.values.fill(std::numeric_limits<float>::quiet_NaN());
    for (std::size_t c = 0; c < channelCount; ++c) {
      // Time and download come first, so channel c is at 2 + c, one further than in
      // ExportReadingsFromArchive: c = 0 reads v1 from column 2.
      const int column = static_cast<int>(2 + c);
      if (!query->IsNull(column)) reading.values[c] = static_cast<float>(query->Real(column));
    }
  }
  if (!query->error().empty()) return Failure{query->error()};
  return history;
}

// Collects problems instead of stopping at the first. Damage to the database and faults of single
// files go into the report; a Failure is returned only when a query cannot be prepared or the list
// of files cannot be read to its end.
Result<CheckReport> Archive::Check() {
  CheckReport report;
  Result<SqliteStatement> damage = db_.Prepare("PRAGMA quick_check");
  if (!damage) return Failure{damage.error()};
  while (damage->Step()) {
    const std::string line = damage->Text(0);
    // SQLite answers a sound database with the single row "ok"; any other row describes one fault.
    if (line != "ok") report.problems.push_back({file_.string(), "damaged: " + line});
  }
  // An error in the middle of the check is itself taken as damage, so the record files are still
  // looked at.
  if (!damage->error().empty()) report.problems.push_back({file_.string(), "damaged: " + damage->error()});

  Result<SqliteStatement> files = db_.Prepare("SELECT file, sha256 FROM downloads ORDER BY id");
  if (!files) return Failure{files.error()};
  while (files->Step()) {
    // Counts catalogued files, including those found missing or unreadable.
    ++report.checked;
    const std::string file = files->Text(0);
    std::error_code error;
    // With an error code the call does not throw; a path that cannot be examined gives false and
    // is reported as missing.
    if (!std::filesystem::exists(file, error)) {
      report.problems.push_back({file, "missing"});
      continue;
    }
    LargeBuffer bytes;
    const Result<ParsedRecordFile> parsed = ReadRecordFile(file, bytes);
    if (!parsed) {
      report.problems.push_back({file, "unreadable: " + parsed.error()});
    } else if (HexText(Sha256(parsed->readings)) != files->Text(1)) {
      // The hash is over the readings alone, so a file whose bytes differ but whose readings are
      // the same is not reported.
      report.problems.push_back({file, "changed"});
    }
  }
  if (!files->error().empty()) return Failure{files->error()};
  return report;
}

}  // namespace tarvin
