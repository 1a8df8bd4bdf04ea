// Archive::Catalogue: one record file into the archive, in one transaction.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/archive/Archive.h"
#include "core/archive/ArchiveTimes.h"
#include "core/base/Cp936.h"
#include "core/crypto/Sha256.h"
#include "core/records/RecordFileReader.h"
#include "core/state/LoggerState.h"
#include "core/state/StampSeconds.h"
#include "core/view/ReadingStatistics.h"

namespace tarvin {
namespace {

// When and at which offset from UTC the readings were saved.
struct SaveMoment {
  std::int64_t utc = 0;
  std::int32_t offsetSeconds = 0;
};

// Checks length and digits only, not whether they form a real date.
bool IsStamp(const std::string& text) {
  if (text.size() != TimeStampLength) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// From the file's metadata; a file written without it was saved at its
// modification time, by a clock at this computer's offset of that time.
SaveMoment MomentOf(const LoggerState& state, const std::filesystem::path& file) {
  if (state.FileMetadata) {
    const RecordMetadata& metadata = *state.FileMetadata;
    SaveMoment moment{0, metadata.utcOffsetSeconds};
    if (IsStamp(metadata.downloadedAt)) {
      TimeStamp stamp{};
      std::copy_n(metadata.downloadedAt.begin(), TimeStampLength, stamp.begin());
      // The stamp is local time, so the offset is subtracted: 20240101080000 at an offset of 28800
      // seconds is midnight UTC.
      moment.utc = StampSeconds(stamp) - metadata.utcOffsetSeconds;
      return moment;
    }
  }
  struct stat info {};
  // When the file cannot be examined the moment falls back to 0, the start of 1970.
  const std::int64_t modified = ::stat(file.c_str(), &info) == 0 ? info.st_mtim.tv_sec : 0;
  std::int32_t offset = 0;
  if (state.FileMetadata) {
    // Metadata with an unusable stamp still supplies its offset, although the time then comes from
    // the file.
    offset = state.FileMetadata->utcOffsetSeconds;
  } else if (state.ReadingCount > 0) {
    // Looked up at the last reading, the one nearest to the save. With neither metadata nor
    // readings the offset stays 0.
    offset = LocalOffsetAt(StampSeconds(state.ReadingTimes[static_cast<std::size_t>(state.ReadingCount) - 1]));
  }
  return {modified, offset};
}

std::string Text(std::string_view stored) { return ShownText(stored); }

template <std::size_t Size>
std::string Text(const std::array<char, Size>& field) {
  return ShownText(std::string_view(field.data(), field.size()));
}

// Writes one parsed record as rows, inside the transaction its caller holds. The order matters:
// Logger finds the logger id that Download needs, and Download sets the download id and offset
// that the later methods use. It keeps references only, so the database, state and path must
// outlive it.
class Cataloguer {
 public:
  Cataloguer(SqliteDatabase& db, const LoggerState& state, const std::filesystem::path& file)
      : db_(db), state_(state), file_(file) {}

  Result<void> Logger() {
    // A known serial updates its row. Model and device type are replaced only when the new record
    // has them, so a file without metadata does not blank the model; firmware and name always
    // follow the record catalogued last. RETURNING gives the id for an insert and an update alike,
    // which the last insert id would not.
    Result<SqliteStatement> upsert = db_.Prepare(
        "INSERT INTO loggers (serial, model, device_type, firmware, name) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT (serial) DO UPDATE SET "
        "model = CASE WHEN excluded.model <> '' THEN excluded.model ELSE model END, "
        "device_type = CASE WHEN excluded.device_type <> 0 THEN excluded.device_type ELSE device_type END, "
        "firmware = excluded.firmware, name = excluded.name "
        "RETURNING id");
    if (!upsert) return Failure{upsert.error()};
    // Stands in when the file has no metadata; its empty model makes the statement keep the stored
    // one.
    const RecordMetadata none;
    const RecordMetadata& metadata = state_.FileMetadata ? *state_.FileMetadata : none;
    upsert->Bind(1, Text(state_.SerialNumber))
        .Bind(2, std::string_view(metadata.model))
        .Bind(3, std::int64_t{state_.DeviceTypeCode})
        .Bind(4, Text(state_.FirmwareText))
        .Bind(5, Text(state_.LoggerName));
    if (!upsert->Step()) return Failure{upsert->error()};
    logger_ = upsert->Integer(0);
    return {};
  }

  Result<void> Download(const std::string& sha256, RecordSource source, bool complete) {
    const SaveMoment moment = MomentOf(state_, file_);
    // Kept for Readings, so that the time span here and the stored time stamps are shifted by the
    // same amount.
    offset_ = moment.offsetSeconds;
    Result<SqliteStatement> insert = db_.Prepare(
        "INSERT INTO downloads (logger, downloaded_at, utc_offset, file, sha256, readings, first_time, last_time, "
        "complete, source) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
    if (!insert) return Failure{insert.error()};
    insert->Bind(1, logger_).Bind(2, moment.utc).Bind(3, std::int64_t{moment.offsetSeconds});
    insert->Bind(4, std::string_view(file_.native())).Bind(5, std::string_view(sha256));
    insert->Bind(6, std::int64_t{state_.ReadingCount});
    if (state_.ReadingCount > 0) {
      const auto last = static_cast<std::size_t>(state_.ReadingCount) - 1;
      // Takes the first and last rows as the time span, which relies on the readings being in time
      // order.
      insert->Bind(7, StampSeconds(state_.ReadingTimes[0]) - offset_);
      insert->Bind(8, StampSeconds(state_.ReadingTimes[last]) - offset_);
    } else {
      insert->BindNull(7).BindNull(8);
    }
    insert->Bind(9, std::int64_t{complete ? 1 : 0}).Bind(10, RecordSourceName(source));
    if (Result<void> done = insert->Run(); !done) return done;
    // Has to be read before Channels runs, since its inserts change the last insert id.
    download_ = db_.LastInsertId();
    return {};
  }

  Result<void> Channels() {
    Result<SqliteStatement> insert = db_.Prepare(
        "INSERT INTO channels (download, idx, name, unit, kind, decimals, low, high) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    if (!insert) return Failure{insert.error()};
    for (std::size_t c = 0; c < ChannelCount(); ++c) {
      const std::optional<ChannelLimits> limits = LimitsOf(c);
      // Channels count from 1 in the tables and from 0 in the state; Statistics numbers them the
      // same way.
      insert->Bind(1, download_).Bind(2, static_cast<std::int64_t>(c + 1));
      insert->Bind(3, Text(state_.ChannelNames[c])).Bind(4, Text(state_.UnitText[c]));
      insert->Bind(5, std::int64_t{state_.ChannelKinds[c]}).Bind(6, std::int64_t{state_.Decimals[c]});
      // A channel without limits stores NULL, which keeps it distinct from a limit of 0.
      insert->Bind(7, limits ? std::optional<double>(limits->low) : std::nullopt);
      insert->Bind(8, limits ? std::optional<double>(limits->high) : std::nullopt);
      if (Result<void> done = insert->Run(); !done) return done;
    }
    return {};
  }

  // Only the readings no earlier download of the logger brought.
  Result<std::int64_t> Readings() {
    // A time stamp the logger already has is skipped without an error, so the values stored first
    // stay, also when a stamp occurs twice in one file.
    Result<SqliteStatement> insert = db_.Prepare(
        "INSERT OR IGNORE INTO readings (logger, time, download, v1, v2, v3, v4, v5, v6, v7, v8) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    if (!insert) return Failure{insert.error()};
    // Logger, download and the unused channels are bound once and stay bound from row to row; the
    // loop replaces only the time and the used values. With two channels, parameters 4 and 5 vary
    // and those from 6 on stay NULL.
    insert->Bind(1, logger_).Bind(3, download_);
    const std::size_t channels = ChannelCount();
    for (std::size_t c = channels; c < MaxChannels; ++c) insert->BindNull(static_cast<int>(4 + c));
    StampSecondsSeries seconds;
    for (std::size_t i = 0; i < static_cast<std::size_t>(state_.ReadingCount); ++i) {
      insert->Bind(2, seconds(state_.ReadingTimes[i]) - offset_);
      const ReadingRow& row = state_.ReadingValues[i];
      for (std::size_t c = 0; c < channels; ++c) {
        const double value = row[c];
        // A missing reading (NaN) is stored as NULL.
        insert->Bind(static_cast<int>(4 + c), std::isnan(value) ? std::optional<double>() : value);
      }
      if (Result<void> done = insert->Run(); !done) return Failure{done.error()};
    }
    // Counts the rows that were really stored, since skipped ones raise no error: of 100 readings
    // with 40 already in the archive, this gives 60.
    return db_.QueryInteger("SELECT count(*) FROM readings WHERE download = " + std::to_string(download_));
  }

  // Computed from all readings of the record, not just those new to the archive, so an overlapping
  // download still has complete figures of its own.
  Result<void> Statistics() {
    StatisticsOptions options;
    // The same limits that Channels stores, so the excursions and times outside agree with the
    // limits shown beside them.
    for (std::size_t c = 0; c < ChannelCount(); ++c) options.limits[c] = LimitsOf(c);
    const ReadingStatistics stats = ComputeReadingStatistics(state_, options);
    Result<SqliteStatement> insert = db_.Prepare(
        "INSERT INTO statistics (download, channel, minimum, maximum, mean, mkt, above_high_s, below_low_s, "
        "excursions) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!insert) return Failure{insert.error()};
    for (std::size_t c = 0; c < stats.channels.size(); ++c) {
      const ChannelSummary& summary = stats.channels[c];
      insert->Bind(1, download_).Bind(2, static_cast<std::int64_t>(c + 1));
      insert->Bind(3, summary.minimum).Bind(4, summary.maximum).Bind(5, summary.mean);
      insert->Bind(6, summary.meanKineticTemperature);
      insert->Bind(7, summary.aboveHighSeconds).Bind(8, summary.belowLowSeconds);
      insert->Bind(9, static_cast<std::int64_t>(summary.excursions.size()));
      if (Result<void> done = insert->Run(); !done) return done;
    }
    return {};
  }

  std::int64_t DownloadId() const { return download_; }

 private:
  // Capped because the state's arrays and the value columns have room for MaxChannels at most.
  std::size_t ChannelCount() const { return std::min<std::size_t>(state_.ChannelCount, MaxChannels); }
  std::optional<ChannelLimits> LimitsOf(std::size_t channel) const {
    return state_.FileMetadata ? state_.FileMetadata->limits[channel] : std::nullopt;
  }

  SqliteDatabase& db_;
  const LoggerState& state_;
  const std::filesystem::path& file_;
  std::int64_t logger_ = 0;
  std::int64_t download_ = 0;
  std::int32_t offset_ = 0;
};

struct KnownFile {
  std::int64_t id = 0;
  std::string sha256;
  std::int32_t readings = 0;
};

// Tells three outcomes apart: a failure, an empty optional when the path is not catalogued, and
// the entry found.
Result<std::optional<KnownFile>> FindFile(SqliteDatabase& db, const std::filesystem::path& file) {
  Result<SqliteStatement> find = db.Prepare("SELECT id, sha256, readings FROM downloads WHERE file = ?1");
  if (!find) return Failure{find.error()};
  find->Bind(1, std::string_view(file.native()));
  if (!find->Step()) {
    // Step gives false both at the end of the rows and on an error; only the error text tells
    // which.
    if (!find->error().empty()) return Failure{find->error()};
    return std::optional<KnownFile>();
  }
  return std::optional<KnownFile>(
      KnownFile{find->Integer(0), find->Text(1), static_cast<std::int32_t>(find->Integer(2))});
}

}  // namespace

Result<CataloguedDownload> Archive::Catalogue(const std::filesystem::path& record, RecordSource source,
                                              bool complete) {
  std::error_code error;
  // The resolved absolute path identifies a record in the archive, so a relative name or a
  // symbolic link leads to the same entry.
  const std::filesystem::path file = std::filesystem::weakly_canonical(std::filesystem::absolute(record), error);
  if (error) return Failure{"Cannot find the record file " + record.string() + ": " + error.message() + "."};
  LargeBuffer bytes;
  const Result<ParsedRecordFile> parsed = ReadRecordFile(file, bytes);
  if (!parsed) return Failure{parsed.error()};
  // Only the readings are hashed, so a file that differs elsewhere still counts as unchanged.
  const std::string sha256 = HexText(Sha256(parsed->readings));

  // Opened after the file has been read and hashed, so a slow or unreadable file does not hold a
  // transaction. Each return before Commit leaves the work uncommitted.
  SqliteTransaction transaction(db_);
  if (Result<void> begun = transaction.Begin(); !begun) return Failure{begun.error()};
  Result<std::optional<KnownFile>> known = FindFile(db_, file);
  if (!known) return Failure{known.error()};
  if (known.value() && known.value()->sha256 == sha256) {
    // Reports the stored entry with no new readings; the source and completeness passed in are not
    // applied to it.
    return CataloguedDownload{known.value()->id, false, known.value()->readings, 0};
  }
  // Saved again under its name: the new readings replace the old entry.
  if (known.value()) {
    // Shares the transaction with the inserts below, so a later failure keeps the old entry. It
    // has to come before Readings, which would skip time stamps still held by that entry.
    if (Result<void> gone = db_.Execute("DELETE FROM downloads WHERE id = " + std::to_string(known.value()->id));
        !gone) {
      return Failure{gone.error()};
    }
  }

  // A state of its own, so that loading the record does not touch the one a running session works
  // with.
  const auto state = std::make_unique<LoggerState>();
  (void)ApplyParsedRecord(parsed.value(), *state);
  Cataloguer cataloguer(db_, *state, file);
  if (Result<void> done = cataloguer.Logger(); !done) return Failure{done.error()};
  if (Result<void> done = cataloguer.Download(sha256, source, complete); !done) return Failure{done.error()};
  if (Result<void> done = cataloguer.Channels(); !done) return Failure{done.error()};
  Result<std::int64_t> added = cataloguer.Readings();
  if (!added) return Failure{added.error()};
  if (Result<void> done = cataloguer.Statistics(); !done) return Failure{done.error()};
  if (Result<void> committed = transaction.Commit(); !committed) return Failure{committed.error()};
  // Gives both the record's full reading count and the number that were new to the archive.
  return CataloguedDownload{cataloguer.DownloadId(), true, state->ReadingCount, added.value()};
}

}  // namespace tarvin
