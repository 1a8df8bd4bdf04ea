// Archive::DownloadsNotPushed, Export and MarkPushed: what a fleet push reads
// and writes here.
#include <algorithm>
#include <limits>
#include <memory>

#include "core/archive/Archive.h"
#include "core/crypto/Sha256.h"
#include "core/records/RecordFileReader.h"
#include "core/state/LoggerState.h"
#include "core/state/StampSeconds.h"

namespace tarvin {
namespace {

// A NULL column comes back as no value, so a channel without a limit stays apart from one whose
// limit is 0.0.
std::optional<double> OptionalReal(const SqliteStatement& row, int column) {
  return row.IsNull(column) ? std::nullopt : std::optional<double>(row.Real(column));
}

// Needs out.download.id, so Export must fill out.download before calling this. Both ids in the
// query are primary keys, so there is at most one row.
Result<void> ExportLogger(SqliteDatabase& db, DownloadExport& out) {
  Result<SqliteStatement> query = db.Prepare(
      "SELECT l.device_type, l.firmware FROM downloads d JOIN loggers l ON l.id = d.logger WHERE d.id = ?1");
  if (!query) return Failure{query.error()};
  query->Bind(1, out.download.id);
  // Step gives false both at the end of the rows and on an error, and only the error text tells
  // the two apart. Here a missing row is a failure too; the list readers below take it as the
  // normal end.
  if (!query->Step()) return Failure{query->error().empty() ? "the download has no logger" : query->error()};
  out.deviceType = static_cast<std::int32_t>(query->Integer(0));
  out.firmware = query->Text(1);
  return {};
}

// A download without channel rows gives an empty list, not a failure. ExportReadingsFromArchive
// takes its channel count from this list, so this has to run before it.
Result<void> ExportChannels(SqliteDatabase& db, DownloadExport& out) {
  Result<SqliteStatement> query = db.Prepare(
      "SELECT idx, name, unit, kind, decimals, low, high FROM channels WHERE download = ?1 ORDER BY idx");
  if (!query) return Failure{query.error()};
  query->Bind(1, out.download.id);
  while (query->Step()) {
    // Columns are fetched by position, so a change to the SELECT list has to change these numbers
    // too: low is column 5 and high column 6.
    out.channels.push_back({static_cast<std::int32_t>(query->Integer(0)), query->Text(1), query->Text(2),
                            static_cast<std::int32_t>(query->Integer(3)), static_cast<std::int32_t>(query->Integer(4)),
                            OptionalReal(query.value(), 5), OptionalReal(query.value(), 6)});
  }
  if (!query->error().empty()) return Failure{query->error()};
  return {};
}

Result<void> ExportStatistics(SqliteDatabase& db, DownloadExport& out) {
  Result<SqliteStatement> query = db.Prepare(
      "SELECT channel, minimum, maximum, mean, mkt, above_high_s, below_low_s, excursions FROM statistics "
      "WHERE download = ?1 ORDER BY channel");
  if (!query) return Failure{query.error()};
  query->Bind(1, out.download.id);
  while (query->Step()) {
    // The four measured values may be NULL in the schema and stay optional; the two durations and
    // the excursion count are NOT NULL and are read directly.
    out.statistics.push_back({static_cast<std::int32_t>(query->Integer(0)), OptionalReal(query.value(), 1),
                              OptionalReal(query.value(), 2), OptionalReal(query.value(), 3),
                              OptionalReal(query.value(), 4), query->Integer(5), query->Integer(6), query->Integer(7)});
  }
  if (!query->error().empty()) return Failure{query->error()};
  return {};
}

// The download's own readings from its record file, when the file is there
// with the readings it was catalogued with. The readings table cannot stand
// in for it: it keeps each time stamp once, with the values of the download
// that brought it first, so channels only a later download had would be lost.
bool ExportReadingsFromFile(DownloadExport& out) {
  LargeBuffer bytes;
  const Result<ParsedRecordFile> parsed = ReadRecordFile(out.download.file, bytes);
  // The hash covers the parsed readings, not the whole file, and must be computed just as
  // Archive::Check does. This return comes before any reading is added, so the fallback in Export
  // starts with an empty list.
  if (!parsed || HexText(Sha256(parsed->readings)) != out.download.sha256) return false;
  const auto state = std::make_unique<LoggerState>();
  (void)ApplyParsedRecord(parsed.value(), *state);
  // The channel count comes from the file, so it is capped at MaxChannels before it sizes the copy
  // into the fixed array below.
  const std::size_t channels = std::min<std::size_t>(state->ChannelCount, MaxChannels);
  StampSecondsSeries seconds;
  out.readings.reserve(static_cast<std::size_t>(state->ReadingCount));
  for (std::size_t i = 0; i < static_cast<std::size_t>(state->ReadingCount); ++i) {
    HistoryReading& reading = out.readings.emplace_back();
    // The stamps in the file are local time, and the archive counts in UTC. With an offset of
    // 3600, a stamp of 12:00:00 becomes 11:00:00 UTC.
    reading.time = seconds(state->ReadingTimes[i]) - out.download.utcOffsetSeconds;
    reading.utcOffsetSeconds = out.download.utcOffsetSeconds;
    // NaN means no value. Filling first leaves the channels the logger lacks as NaN instead of a
    // believable 0.
    reading.values.fill(std::numeric_limits<float>::quiet_NaN());
    std::copy_n(state->ReadingValues[i].begin(), channels, reading.values.begin());
  }
  return true;
}

// A file moved away or changed since: what the archive kept of it.
Result<void> ExportReadingsFromArchive(SqliteDatabase& db, DownloadExport& out) {
  // Only rows this download brought first carry its id, so the list can be shorter than
  // out.download.readings, and even empty, without that being an error.
  Result<SqliteStatement> query = db.Prepare(
      "SELECT time, v1, v2, v3, v4, v5, v6, v7, v8 FROM readings WHERE download = ?1 ORDER BY time");
  if (!query) return Failure{query.error()};
  query->Bind(1, out.download.id);
  const std::size_t channels = std::min(out.channels.size(), MaxChannels);
  while (query->Step()) {
    HistoryReading& reading = out.readings.emplace_back();
    reading.time = query->Integer(0);
    reading.utcOffsetSeconds = out.download.utcOffsetSeconds;
    reading.values.fill(std::numeric_limits<float>::quiet_NaN());
    for (std::size_t c = 0; c < channels; ++c) {
      // Column 0 is the time, so channel c sits at 1 + c: c = 0 reads v1 and c = 7 reads v8. A
      // NULL leaves the NaN in place.
      const int column = static_cast<int>(1 + c);
      if (!query->IsNull(column)) reading.values[c] = static_cast<float>(query->Real(column));
    }
  }
  if (!query->error().empty()) return Failure{query->error()};
  return {};
}

}  // namespace

// Lists ids in ascending order. A fleet with no rows in pushes gets every download, and a download
// pushed to one fleet is still listed for another.
Result<std::vector<std::int64_t>> Archive::DownloadsNotPushed(const std::string& fleet) {
  Result<SqliteStatement> query = db_.Prepare(
      "SELECT id FROM downloads d WHERE NOT EXISTS "
      "(SELECT 1 FROM pushes p WHERE p.download = d.id AND p.fleet = ?1) ORDER BY id");
  if (!query) return Failure{query.error()};
  query->Bind(1, std::string_view(fleet));
  std::vector<std::int64_t> ids;
  while (query->Step()) ids.push_back(query->Integer(0));
  if (!query->error().empty()) return Failure{query->error()};
  return ids;
}

// Gathers a download in dependent steps: the catalogue row first, since the helpers look up by its
// id, then logger, channels and statistics, and the readings last. Nothing partial is returned: a
// failure in any step discards what was read.
Result<DownloadExport> Archive::Export(std::int64_t download) {
  // One read transaction, so a catalogue running beside it cannot split the picture.
  if (Result<void> begun = db_.Execute("BEGIN"); !begun) return Failure{begun.error()};
  DownloadExport out;
  DownloadFilter one;
  one.id = download;
  Result<std::vector<ArchivedDownload>> found = Downloads(one);
  // From here on the first failure is carried in read and later steps are skipped, rather than
  // returning at once, so that the COMMIT below is reached on failure too and the connection is
  // not left inside a transaction.
  Result<void> read = found ? Result<void>() : Result<void>(Failure{found.error()});
  // An unknown id is no error to the query, which just finds nothing, so it is turned into a
  // failure here.
  if (read && found->empty()) read = Failure{"the download " + std::to_string(download) + " is not in the archive"};
  if (read) {
    out.download = std::move(found->front());
    read = ExportLogger(db_, out);
  }
  if (read) read = ExportChannels(db_, out);
  if (read) read = ExportStatistics(db_, out);
  (void)db_.Execute("COMMIT");
  // The transaction is over by now, so it is not held open while the record file is read and
  // hashed. The archive's own readings are used only when the file does not match.
  if (read && !ExportReadingsFromFile(out)) read = ExportReadingsFromArchive(db_, out);
  if (!read) return Failure{read.error()};
  return out;
}

// Marking the same pair again changes nothing, because (download, fleet) is the primary key and
// the insert ignores the clash. Marked at 1000 and again at 2000, the row keeps 1000.
Result<void> Archive::MarkPushed(std::int64_t download, const std::string& fleet, std::int64_t atUtc) {
  Result<SqliteStatement> insert =
      db_.Prepare("INSERT OR IGNORE INTO pushes (download, fleet, pushed_at) VALUES (?1, ?2, ?3)");
  if (!insert) return Failure{insert.error()};
  insert->Bind(1, download).Bind(2, std::string_view(fleet)).Bind(3, atUtc);
  return insert->Run();
}

}  // namespace tarvin
