#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/SqliteDatabase.h"
#include "core/base/Result.h"
#include "core/state/Limits.h"

namespace tarvin {

// The archive: one SQLite file, archive.sqlite in the data folder, that
// catalogues every record file saved on this machine so that questions can
// span downloads ("fridge 12's whole year", "which loggers had an
// excursion"). The record files stay the originals; the archive can always
// be rebuilt from them with Catalogue().
//
// Tables (see ArchiveSchema.cpp): loggers (serial, model, device type,
// firmware, name); downloads (logger, downloaded at as UTC seconds and the
// local offset, record file, SHA-256 of the readings section, readings,
// complete, source, time span); channels of each download (index, name,
// unit, kind, decimals, limits); readings (logger, UTC time stamp, the
// download that brought it, one value a channel), each time stamp of a
// logger once: a download that overlaps an earlier one adds only the
// readings it was first to bring; statistics of each download per channel
// (min, max, mean, MKT, time outside the limits, excursions).
//
// Use: Open() (creates or migrates the file; refuses one that is damaged or
// of a newer schema), then Catalogue() each saved record, and Downloads(),
// History() and Check() to answer questions. Times are UTC seconds since
// 1970 throughout; a record's local 14-digit time stamps become UTC with the
// offset the computer had when it saved them (the logger's clock does not
// jump for daylight saving either). One Archive is one connection: use it
// from one thread.

enum class RecordSource { Download, Collect, Import, Replay, Realtime, Window };
// "download", "collect", "import", "replay", "realtime", "window".
std::string_view RecordSourceName(RecordSource source);

struct CataloguedDownload {
  std::int64_t id = 0;
  // False when the file was catalogued before with the same readings.
  bool added = false;
  std::int32_t readings = 0;
  // Readings no earlier download of the logger had.
  std::int64_t newReadings = 0;
};

// One catalogued download as Downloads() lists it.
struct ArchivedDownload {
  std::int64_t id = 0;
  std::string serial;
  std::string model;
  std::string name;
  std::int64_t downloadedAt = 0;  // UTC
  std::int32_t utcOffsetSeconds = 0;
  std::string file;
  std::int32_t readings = 0;
  bool complete = true;
  std::string sha256;
  std::string source;
  std::optional<std::int64_t> first;  // UTC time span; none without readings
  std::optional<std::int64_t> last;
  std::int64_t excursions = 0;  // over every channel with limits
};

// Which downloads Downloads() gives; empty fields do not filter.
struct DownloadFilter {
  std::string serial;
  // Downloads whose readings reach into [from, to), UTC.
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  bool excursionsOnly = false;
  std::optional<std::int64_t> id;  // that download alone
};

struct HistoryChannel {
  std::int32_t index = 0;  // from 1
  std::string name;
  std::string unit;
};

struct HistoryReading {
  std::int64_t time = 0;              // UTC
  std::int32_t utcOffsetSeconds = 0;  // of the download it came from
  std::array<float, MaxChannels> values{};  // NaN where none was stored
};

// A logger's readings across its downloads, each time stamp once, in order;
// the channels as its latest download names them.
struct LoggerHistory {
  std::string serial;
  std::vector<HistoryChannel> channels;
  std::vector<HistoryReading> readings;
};

// A catalogued download with all a fleet server keeps of it.
struct DownloadExport {
  ArchivedDownload download;
  std::int32_t deviceType = 0;
  std::string firmware;
  struct Channel {
    std::int32_t index = 0;  // from 1
    std::string name;
    std::string unit;
    std::int32_t kind = 0;
    std::int32_t decimals = 0;
    std::optional<double> low;
    std::optional<double> high;
  };
  std::vector<Channel> channels;
  struct Statistics {
    std::int32_t channel = 0;  // from 1
    std::optional<double> minimum;
    std::optional<double> maximum;
    std::optional<double> mean;
    std::optional<double> mkt;
    std::int64_t aboveHighSeconds = 0;
    std::int64_t belowLowSeconds = 0;
    std::int64_t excursions = 0;
  };
  std::vector<Statistics> statistics;
  // Its readings in time order: all of them, from its record file, while
  // that is there unchanged; else those it was first to bring to the archive.
  std::vector<HistoryReading> readings;
};

struct CheckProblem {
  std::string file;
  std::string problem;  // "missing", "changed" or "unreadable: <why>"
};

struct CheckReport {
  std::int64_t checked = 0;
  std::vector<CheckProblem> problems;
};

class Archive {
 public:
  // Where a data folder keeps its archive.
  static std::filesystem::path PathIn(const std::string& dataFolder);
  // Opens the archive at `file`, creating it when missing and bringing an
  // older schema up to date. Refuses, with a message naming the file and the
  // reason, a file that is no SQLite database, is damaged, or was made by a
  // newer program; the file is then left as it was.
  static Result<Archive> Open(const std::filesystem::path& file);

  // Catalogues a record file that has just been saved (or was made before the
  // archive existed): its logger, the download, channels, readings and
  // statistics, in one transaction, so a failure or a killed process leaves
  // no part of it. A file catalogued before with the same readings is left as
  // it is; one whose readings changed (saved again under its name) replaces
  // its old entry. Never changes the record file.
  Result<CataloguedDownload> Catalogue(const std::filesystem::path& record, RecordSource source,
                                       bool complete = true);

  // The catalogued downloads, oldest first.
  Result<std::vector<ArchivedDownload>> Downloads(const DownloadFilter& filter);
  // The readings of the logger with this serial in [from, to), UTC.
  Result<LoggerHistory> History(const std::string& serial, std::optional<std::int64_t> from = std::nullopt,
                                std::optional<std::int64_t> to = std::nullopt);
  // Whether every catalogued file is still there with the readings it had.
  Result<CheckReport> Check();

  // Fleet pushes, by the id of the fleet server: the downloads not pushed
  // there yet (oldest first), one of them whole, and the mark set once the
  // server committed it.
  Result<std::vector<std::int64_t>> DownloadsNotPushed(const std::string& fleet);
  Result<DownloadExport> Export(std::int64_t download);
  Result<void> MarkPushed(std::int64_t download, const std::string& fleet, std::int64_t atUtc);

  // The connection, for the features that keep their own tables here.
  SqliteDatabase& Database() { return db_; }

 private:
  Archive(SqliteDatabase db, std::filesystem::path file) : db_(std::move(db)), file_(std::move(file)) {}
  SqliteDatabase db_;
  std::filesystem::path file_;
};

// What the front ends call right after a record file was saved: catalogues
// it in the archive of `dataFolder`. The file is never touched; a failure
// says why in words for the user, and the caller reports it.
Result<CataloguedDownload> CatalogueSavedRecord(const std::string& dataFolder, const std::filesystem::path& record,
                                                RecordSource source, bool complete = true);

}  // namespace tarvin
