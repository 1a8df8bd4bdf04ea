/*
 * Lists, merges, extends and checks the archive of saved records. Each subcommand fills its own
 * options object while the command line is parsed, and its callback hands that object to one
 * function, which opens the archive, makes a single kind of request and prints the answer. Results
 * go to standard output as text or JSON, and failures set the exit status. Where a time window is
 * taken, it is parsed before the archive is opened.
 */
#include "cli/ArchiveCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/ArchiveAccess.h"
#include "cli/CliContext.h"
#include "core/archive/Archive.h"
#include "core/archive/ArchiveTimes.h"
#include "core/records/RecordFileNames.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

using Json = nlohmann::ordered_json;

// One type serves all four subcommands, and each fills only the fields whose options it declares;
// the rest keep their defaults.
struct ArchiveOptions {
  std::string serial;
  TimeWindow window;
  bool excursions = false;
  bool json = false;
  bool csv = false;
  std::string target;
};

// Bytes that are not valid UTF-8 are replaced rather than making dump throw, so one odd name
// cannot stop the output. An indent of -1 puts everything on one line.
std::string Dumped(const Json& json, int indent = 2) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// A download without a first or last time still carries the key, with null as its value, so every
// object in the list has the same keys.
Json OptionalStamp(const std::optional<std::int64_t>& utc, std::int32_t offset) {
  return utc ? Json(LocalStampText(*utc, offset)) : Json(nullptr);
}

std::string StampOrDash(const std::optional<std::int64_t>& utc, std::int32_t offset) {
  return utc ? LocalStampText(*utc, offset) : "-";
}

void List(const CommonOptions& common, const ArchiveOptions& options) {
  DownloadFilter filter;
  filter.serial = options.serial;
  filter.excursionsOnly = options.excursions;
  // The parsed bounds go straight into the filter, and a bound that was not given stays unset
  // there.
  if (!ParseWindow(options.window, filter.from, filter.to)) return;
  std::optional<Archive> archive = OpenArchive(common);
  if (!archive) return;
  const Result<std::vector<ArchivedDownload>> downloads = archive->Downloads(filter);
  if (!downloads) return Fail(downloads.error());
  if (!options.json) {
    for (const ArchivedDownload& d : downloads.value()) {
      // Times are shown with the offset stored for that download, not the one of the computer
      // running the command.
      std::cout << d.id << "  " << d.serial << "  " << Iso8601Text(d.downloadedAt, d.utcOffsetSeconds) << "  "
                << StampOrDash(d.first, d.utcOffsetSeconds) << " .. " << StampOrDash(d.last, d.utcOffsetSeconds) << "  " << d.readings << " readings"
                << (d.complete ? "" : " (incomplete)") << "  " << d.excursions << " excursions  " << d.file << '\n';
    }
    return;
  }
  Json list = Json::array();
  for (const ArchivedDownload& d : downloads.value()) {
    list.push_back({{"id", d.id},
                    {"serial", d.serial},
                    {"model", d.model},
                    {"downloaded_at", Iso8601Text(d.downloadedAt, d.utcOffsetSeconds)},
                    {"file", d.file},
                    {"readings", d.readings},
                    {"complete", d.complete},
                    {"sha256", d.sha256},
                    {"excursions", d.excursions},
                    {"name", d.name},
                    {"source", d.source},
                    {"first", OptionalStamp(d.first, d.utcOffsetSeconds)},
                    {"last", OptionalStamp(d.last, d.utcOffsetSeconds)}});
  }
  std::cout << Dumped(Json{{"downloads", list}}) << '\n';
}

// The shortest text that reads back as the stored float; empty for none.
std::string ValueText(float value) {
  // NaN marks a channel without a value at that time; the empty text lets each output format
  // choose its own way to show the gap.
  if (std::isnan(value)) return {};
  char text[32];
  // Without a precision, to_chars writes the shortest form that reads back exactly, such as 21.5,
  // which fits well within 32 characters. It adds no terminating zero, hence the string built from
  // two pointers.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Streamed reading by reading: a year of one logger is half a million.
void PrintHistory(const LoggerHistory& history, const ArchiveOptions& options) {
  // Caps the index used on the values of each reading at MaxChannels, however many channels the
  // history lists.
  const std::size_t channels = std::min(history.channels.size(), MaxChannels);
  if (options.json) {
    Json head = Json::array();
    for (const HistoryChannel& c : history.channels) head.push_back({{"index", c.index}, {"name", c.name}, {"unit", c.unit}});
    // The outer object is put together by hand so that the readings need not be held as a JSON
    // document as well. The array opened here is closed after the last reading.
    std::cout << "{\"serial\": " << Dumped(history.serial, -1) << ",\n\"channels\": " << Dumped(head, -1)
              << ",\n\"readings\": [";
  } else if (options.csv) {
    std::cout << "time";
    for (const HistoryChannel& c : history.channels) {
      std::cout << ",\"" << (c.name.empty() ? "CH" + std::to_string(c.index) : c.name) << " (" << c.unit << ")\"";
    }
    std::cout << '\n';
  }
  std::string line;
  for (std::size_t i = 0; i < history.readings.size(); ++i) {
    const HistoryReading& r = history.readings[i];
    // The separator goes in front of each reading, and the first gets only a line break, so no
    // comma is left after the last one. A JSON row with the values 21.5 and none ends in
    // "values":[21.5,null]}.
    line = options.json ? std::string(i == 0 ? "\n" : ",\n") + "{\"time\":\"" : std::string();
    line += LocalStampText(r.time, r.utcOffsetSeconds);
    line += options.json ? "\",\"values\":[" : "";
    for (std::size_t c = 0; c < channels; ++c) {
      const std::string value = ValueText(r.values[c]);
      if (options.json) {
        // Here the comma stands only between values, because the bracket has just been opened.
        line += c == 0 ? "" : ",";
        line += value.empty() ? "null" : value;
      } else {
        // In text and CSV the time always comes first, so every value takes a separator before it.
        // A missing value leaves an empty column, and the later columns keep their place: 21.5,
        // none, 20 becomes time,21.5,,20.
        line += options.csv ? ',' : '\t';
        line += value;
      }
    }
    line += options.json ? "]}" : "\n";
    std::cout << line;
  }
  // Closes the array and object opened before the loop; with no readings the array is simply empty
  // and the output is still complete JSON.
  if (options.json) std::cout << "\n]}\n";
}

void History(const CommonOptions& common, const ArchiveOptions& options) {
  std::optional<std::int64_t> from;
  std::optional<std::int64_t> to;
  if (!ParseWindow(options.window, from, to)) return;
  std::optional<Archive> archive = OpenArchive(common);
  if (!archive) return;
  // An unset bound leaves that side of the history open.
  const Result<LoggerHistory> history = archive->History(options.serial, from, to);
  if (!history) return Fail(history.error());
  PrintHistory(history.value(), options);
}

// The record files named: the file itself, or every one in the folder and
// its subfolders, except Fahrenheit copies, which would lay converted values
// over the logger's own.
std::vector<std::filesystem::path> RecordFilesAt(const std::filesystem::path& target, std::error_code& error) {
  // A path that is not a folder is returned as it stands, without the tests on extension or name
  // applied below, so the caller has to deal with a converted copy named directly.
  if (!std::filesystem::is_directory(target, error)) return {target};
  std::vector<std::filesystem::path> files;
  // The iterator reports through error instead of throwing. The first failure ends the walk, and
  // the caller must look at error before using the list.
  for (auto it = std::filesystem::recursive_directory_iterator(target, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Problems with a single entry go to a separate code, so an entry whose type cannot be read is
    // skipped without ending the walk.
    std::error_code unreadable;
    if (it->is_regular_file(unreadable) && it->path().extension() == RecordFileExtension && name[0] != '.' &&
        !IsConvertedCopyPath(name)) {
      files.push_back(it->path());
    }
  }
  // Folder iteration has no fixed order; sorting makes repeated runs catalogue and report files in
  // the same sequence.
  std::sort(files.begin(), files.end());
  return files;
}

void Add(const CommonOptions& common, const ArchiveOptions& options) {
  std::error_code error;
  const std::vector<std::filesystem::path> files = RecordFilesAt(options.target, error);
  if (error) return Fail("Cannot read " + options.target + ": " + error.message() + ".");
  // A folder's list has had such copies filtered out already, so this catches only a file named
  // directly and explains the refusal instead of skipping it silently.
  if (files.size() == 1 && IsConvertedCopyPath(files[0].filename().string())) {
    return Fail(files[0].string() + " is a Fahrenheit copy; the archive keeps the logger's own readings.");
  }
  std::optional<Archive> archive = OpenArchive(common);
  if (!archive) return;
  int added = 0;
  int known = 0;
  int failed = 0;
  // A file that fails is reported and counted, and the loop goes on. Files already catalogued are
  // only counted, which keeps a second run over the same folder short.
  for (const std::filesystem::path& file : files) {
    const Result<CataloguedDownload> done = archive->Catalogue(file, RecordSource::Import);
    if (!done) {
      ++failed;
      std::cerr << file.string() << ": " << done.error() << '\n';
    } else if (done->added) {
      ++added;
      std::cout << "added " << file.string() << " (" << done->readings << " readings, " << done->newReadings
                << " new)\n";
    } else {
      ++known;
    }
  }
  std::cout << added << " added, " << known << " already catalogued, " << failed << " failed\n";
  // One failed file is enough for the failing status, even when others were added.
  if (failed > 0) SetExitStatus(ExitFailed);
}

void Check(const CommonOptions& common, const ArchiveOptions& options) {
  std::optional<Archive> archive = OpenArchive(common);
  if (!archive) return;
  const Result<CheckReport> report = archive->Check();
  if (!report) return Fail(report.error());
  if (options.json) {
    Json problems = Json::array();
    for (const CheckProblem& p : report->problems) problems.push_back({{"file", p.file}, {"problem", p.problem}});
    std::cout << Dumped(Json{{"checked", report->checked}, {"problems", problems}}) << '\n';
  } else {
    for (const CheckProblem& p : report->problems) std::cout << p.file << ": " << p.problem << '\n';
    std::cout << report->checked << " files checked, " << report->problems.size() << " problems\n";
  }
  // Problems found set the status in both output formats, so a script can rely on it without
  // reading the text. Failing to run the check at all is reported earlier, through Fail.
  if (!report->problems.empty()) SetExitStatus(ExitFailed);
}

}  // namespace

void AddArchiveCommand(CLI::App& app, const CommonOptions& common) {
  CLI::App* archive = app.add_subcommand("archive", "The archive of every saved record in the data folder");
  archive->require_subcommand(1);

  // Each callback holds its own shared options, so the values outlive this function and the
  // subcommands do not share defaults or flags.
  auto list = std::make_shared<ArchiveOptions>();
  CLI::App* listCommand = archive->add_subcommand("list", "List the catalogued downloads");
  listCommand->add_option("--serial", list->serial, "Only this logger's downloads");
  AddWindowOptions(*listCommand, list->window);
  listCommand->add_flag("--excursions", list->excursions, "Only downloads with a reading outside the limits");
  listCommand->add_flag("--json", list->json, "Print JSON");
  listCommand->callback([&common, list] { List(common, *list); });

  auto history = std::make_shared<ArchiveOptions>();
  CLI::App* historyCommand =
      archive->add_subcommand("history", "A logger's readings across its downloads, each time once");
  historyCommand->add_option("SERIAL", history->serial, "The logger's serial number")->required();
  AddWindowOptions(*historyCommand, history->window);
  auto* csv = historyCommand->add_flag("--csv", history->csv, "Print CSV");
  // The two formats exclude each other at parsing, so PrintHistory never sees both set; with
  // neither it prints columns separated by tabs.
  historyCommand->add_flag("--json", history->json, "Print JSON")->excludes(csv);
  historyCommand->callback([&common, history] { History(common, *history); });

  auto add = std::make_shared<ArchiveOptions>();
  CLI::App* addCommand =
      archive->add_subcommand("add", "Catalogue record files saved before the archive existed (again: no change)");
  addCommand->add_option("FILE", add->target, "A record file, or a folder of them")->required();
  addCommand->callback([&common, add] { Add(common, *add); });

  auto check = std::make_shared<ArchiveOptions>();
  CLI::App* checkCommand =
      archive->add_subcommand("check", "Check that every catalogued file is there with its readings unchanged");
  checkCommand->add_flag("--json", check->json, "Print JSON");
  checkCommand->callback([&common, check] { Check(common, *check); });
}

}  // namespace tarvin::cli
