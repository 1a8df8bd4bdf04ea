/*
 * Saves record files, catalogues them in an archive in the same temporary folder, and checks what
 * the archive gives back. WriteRecord builds a logger state and saves it with RecordFileWriter, so
 * Catalogue reads files as the program writes them. Downloads of one logger merge into one history
 * by time stamp. Logger stamps are local text while the archive counts UTC seconds, so an offset
 * travels with the times. Further tests spoil the archive or kill a process that writes to it, and
 * the last one turns a history into a document.
 */
#include "core/archive/Archive.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "core/archive/ArchiveTimes.h"
#include "core/archive/HistoryDocument.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"
#include "support/HandWrittenRecords.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

// Not zero, so a mix-up of local time and UTC shows as a difference of an hour.
constexpr std::int32_t OneHour = 3600;

// A record of `count` readings one minute apart (at most a few days'), the
// first at 2024-03-05 `startMinute` minutes after 00:00 local time, saved by a clock
// one hour east of UTC. Channel 1 reads the minute number, channel 2 its
// negative; channel 1's limits are 0..`high`.
void WriteRecord(const std::filesystem::path& file, std::string_view serial, int startMinute, int count,
                 double high = 1e9) {
  auto state = std::make_unique<LoggerState>();
  // Exactly ten bytes are copied, so a serial must have at least ten characters.
  std::memcpy(state->SerialNumber.data(), serial.data(), 10);
  std::memcpy(state->LoggerName.data(), "Fridge", 6);
  state->ChannelCount = 2;
  state->UnitText = {"oC", "%RH"};
  state->Decimals = {1, 1};
  state->ReadingCount = count;
  for (int i = 0; i < count; ++i) {
    const int minute = startMinute + i;
    char text[32];
    // The day is carried but not the month. Minute 1500 gives day 5 + 1, hour 25 % 24 and minute
    // 0, so 20240306010000. The longest record here, 20000 readings, ends on the 18th.
    std::snprintf(text, sizeof text, "202403%02d%02d%02d00", 5 + minute / 1440, minute / 60 % 24, minute % 60);
    std::memcpy(state->ReadingTimes[static_cast<std::size_t>(i)].data(), text, 14);
    // The value depends only on the minute, so two downloads that overlap agree on the readings
    // they share.
    state->ReadingValues[static_cast<std::size_t>(i)][0] = static_cast<float>(minute);
    state->ReadingValues[static_cast<std::size_t>(i)][1] = -static_cast<float>(minute);
  }
  RecordMetadata metadata;
  metadata.utcOffsetSeconds = OneHour;
  metadata.downloadedAt = "20240305235900";
  metadata.model = "TH20";
  // Channel 2 gets no limits, so its negative values do not count as excursions.
  metadata.limits[0] = ChannelLimits{0.0, high};
  state->FileMetadata = metadata;
  ASSERT_TRUE(RecordFileWriter(*state, file));
}

class ArchiveTest : public ::testing::Test {
 protected:
  Archive OpenArchive() {
    Result<Archive> archive = Archive::Open(Archive::PathIn(temp.folderText()));
    // An expectation and not an assertion, because gtest's ASSERT macros return without a value
    // and so fit only void functions.
    EXPECT_TRUE(archive.ok()) << archive.error();
    return std::move(archive.value());
  }
  std::filesystem::path Record(const std::string& name) { return temp.path() / name; }

  TempFolder temp;
};

TEST_F(ArchiveTest, OverlappingDownloadsGiveEachTimeStampOnce) {
  // The first record covers minutes 0 to 99, the second 50 to 149, so 50 minutes are in both. The
  // third belongs to another logger and must stay out of the history.
  WriteRecord(Record("a.trvd"), "ABCDEFGHIJ", 0, 100);
  WriteRecord(Record("b.trvd"), "ABCDEFGHIJ", 50, 100, 120.0);
  WriteRecord(Record("other.trvd"), "KLMNOPQRST", 0, 10);
  Archive archive = OpenArchive();
  const Result<CataloguedDownload> first = archive.Catalogue(Record("a.trvd"), RecordSource::Download);
  ASSERT_TRUE(first.ok()) << first.error();
  EXPECT_TRUE(first->added);
  EXPECT_EQ(first->newReadings, 100);
  // The last argument marks the download as incomplete, which the list below shows.
  const Result<CataloguedDownload> second = archive.Catalogue(Record("b.trvd"), RecordSource::Replay, false);
  ASSERT_TRUE(second.ok()) << second.error();
  // Minutes 100 to 149: the shared 50 do not count as new.
  EXPECT_EQ(second->newReadings, 50);
  ASSERT_TRUE(archive.Catalogue(Record("other.trvd"), RecordSource::Import).ok());

  const Result<LoggerHistory> history = archive.History("ABCDEFGHIJ");
  ASSERT_TRUE(history.ok()) << history.error();
  ASSERT_EQ(history->readings.size(), 150u);
  ASSERT_EQ(history->channels.size(), 2u);
  EXPECT_EQ(history->channels[1].unit, "%RH");
  for (std::size_t i = 0; i < history->readings.size(); ++i) {
    const HistoryReading& r = history->readings[i];
    // Characters 8 to 11 of the stamp are hour and minute. Reading 75 must give "0115", which
    // shows that the history runs on without a gap or a repeat.
    EXPECT_EQ(LocalStampText(r.time, r.utcOffsetSeconds).substr(8, 4),
              (i / 60 < 10 ? "0" : "") + std::to_string(i / 60) + (i % 60 < 10 ? "0" : "") + std::to_string(i % 60));
    EXPECT_EQ(r.values[0], static_cast<float>(i));
    EXPECT_EQ(r.values[1], -static_cast<float>(i));
  }
  // The local 00:00 of a clock one hour east of UTC is 23:00 UTC the day before.
  EXPECT_EQ(LocalStampText(history->readings[0].time, 0), "20240304230000");

  // A window of time, UTC, up to but not including its end.
  const std::int64_t t0 = history->readings[0].time;
  // Minutes 10 to 19: the reading at minute 20 is left out.
  const Result<LoggerHistory> window = archive.History("ABCDEFGHIJ", t0 + 60 * 10, t0 + 60 * 20);
  ASSERT_TRUE(window.ok());
  EXPECT_EQ(window->readings.size(), 10u);
  // A serial that was never catalogued is an error and not an empty history.
  EXPECT_FALSE(archive.History("NOSUCHLOGR").ok());

  const Result<std::vector<ArchivedDownload>> all = archive.Downloads({});
  ASSERT_TRUE(all.ok()) << all.error();
  ASSERT_EQ(all->size(), 3u);
  EXPECT_EQ(all.value()[1].source, "replay");
  EXPECT_FALSE(all.value()[1].complete);
  EXPECT_EQ(all.value()[1].model, "TH20");
  EXPECT_EQ(Iso8601Text(all.value()[0].downloadedAt, all.value()[0].utcOffsetSeconds), "2024-03-05T23:59:00+01:00");
  // Minutes 121 to 149 are 29 readings above the limit, but they follow one another and make one
  // excursion.
  EXPECT_EQ(all.value()[1].excursions, 1);  // minutes 121.. are above 120
  DownloadFilter filter;
  filter.excursionsOnly = true;
  // The other two downloads start with a reading of 0, equal to the low limit, and are not listed:
  // a value on the limit is still within it.
  EXPECT_EQ(archive.Downloads(filter)->size(), 1u);
  // Reset each time, so that every filter is tried alone.
  filter = {};
  filter.serial = "KLMNOPQRST";
  EXPECT_EQ(archive.Downloads(filter)->size(), 1u);
  filter = {};
  // The first download ends at 01:39 and the other logger's at 00:09, while the second runs to
  // 02:29.
  filter.from = t0 + 60 * 120;  // only the second download reaches past 02:00
  EXPECT_EQ(archive.Downloads(filter)->size(), 1u);
}

TEST_F(ArchiveTest, CataloguingAgainAddsNothingAndASavedAgainFileReplacesItsEntry) {
  WriteRecord(Record("a.trvd"), "ABCDEFGHIJ", 0, 20);
  Archive archive = OpenArchive();
  const Result<CataloguedDownload> first = archive.Catalogue(Record("a.trvd"), RecordSource::Download);
  ASSERT_TRUE(first.ok());
  const Result<CataloguedDownload> again = archive.Catalogue(Record("a.trvd"), RecordSource::Download);
  ASSERT_TRUE(again.ok());
  // An unchanged file is no error. The answer is the entry it already has, with its id.
  EXPECT_FALSE(again->added);
  EXPECT_EQ(again->id, first->id);

  // The same path with ten more readings. The new content takes the place of the old entry, so the
  // count of downloads stays at one.
  WriteRecord(Record("a.trvd"), "ABCDEFGHIJ", 0, 30);
  const Result<CataloguedDownload> replaced = archive.Catalogue(Record("a.trvd"), RecordSource::Download);
  ASSERT_TRUE(replaced.ok()) << replaced.error();
  EXPECT_TRUE(replaced->added);
  EXPECT_EQ(archive.Downloads({})->size(), 1u);
  EXPECT_EQ(archive.History("ABCDEFGHIJ")->readings.size(), 30u);
}

TEST_F(ArchiveTest, CheckNamesMissingAndChangedFiles) {
  for (const char* name : {"kept.trvd", "gone.trvd", "edited.trvd"}) {
    // The three files are made from the same readings and still get an entry each, as the check
    // below counts three.
    WriteRecord(Record(name), "ABCDEFGHIJ", 0, 10);
  }
  Archive archive = OpenArchive();
  for (const char* name : {"kept.trvd", "gone.trvd", "edited.trvd"}) {
    ASSERT_TRUE(archive.Catalogue(Record(name), RecordSource::Download).ok());
  }
  std::filesystem::remove(Record("gone.trvd"));
  {
    // A byte of the fourth reading's first value: the readings start after
    // 85 bytes of header, 22 bytes a reading.
    std::fstream file(Record("edited.trvd"), std::ios::in | std::ios::out | std::ios::binary);
    // 85 + 66 + 14 is byte 165, just past the 14 characters of the reading's time stamp. The file
    // keeps its length, so its size alone cannot give the change away.
    file.seekp(85 + 3 * 22 + 14);
    file.put('\x7f');
  }
  const Result<CheckReport> report = archive.Check();
  ASSERT_TRUE(report.ok()) << report.error();
  // The missing file counts as checked too.
  EXPECT_EQ(report->checked, 3);
  // The problems come in the order in which the files were catalogued, and the untouched file is
  // not among them.
  ASSERT_EQ(report->problems.size(), 2u);
  EXPECT_EQ(std::filesystem::path(report->problems[0].file).filename(), "gone.trvd");
  EXPECT_EQ(report->problems[0].problem, "missing");
  EXPECT_EQ(std::filesystem::path(report->problems[1].file).filename(), "edited.trvd");
  EXPECT_EQ(report->problems[1].problem, "changed");
}

TEST_F(ArchiveTest, ABadArchiveIsRefusedAndLeftAsItWas) {
  WriteRecord(Record("a.trvd"), "ABCDEFGHIJ", 0, 10);
  const std::filesystem::path file = Archive::PathIn(temp.folderText());
  const auto makeGood = [&] {
    std::filesystem::remove(file);
    Archive archive = OpenArchive();
    ASSERT_TRUE(archive.Catalogue(Record("a.trvd"), RecordSource::Download).ok());
    // In write-ahead mode, pages can still sit in the -wal file. The loop below deletes that file,
    // so everything must first be moved into the main one.
    ASSERT_TRUE(archive.Database().Execute("PRAGMA wal_checkpoint(TRUNCATE)").ok());
  };
  struct Case {
    const char* name;
    // Leaves a file at the archive's path that Open must refuse.
    std::function<void()> spoil;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"not a database", [&] { testing::WriteFile(file, std::string(4096, 'x')); }, "not a database"},
      {"truncated",
       [&] {
         makeGood();
         // The header survives, so this passes as a database until the pages it lists turn out to
         // be gone.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
       },
       "malformed"},
      {"newer schema",
       [&] {
         makeGood();
         Archive archive = OpenArchive();
         // The schema version is kept in user_version. One higher than the program knows must not
         // be opened, since its tables may mean something else.
         ASSERT_TRUE(archive.Database().Execute("PRAGMA user_version = 99").ok());
       },
       "newer Tarvin"},
      {"another program's tables",
       [&] {
         std::filesystem::remove(file);
         // A sound SQLite file, refused only for the table it holds.
         Result<SqliteDatabase> db = SqliteDatabase::Open(file);
         ASSERT_TRUE(db.ok());
         ASSERT_TRUE(db->Execute("CREATE TABLE notes (text TEXT)").ok());
       },
       "another program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    // Without the side files the main file is all there is, so comparing its bytes covers the
    // whole archive.
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    const std::string before = testing::ReadFile(file);
    const Result<Archive> archive = Archive::Open(file);
    ASSERT_FALSE(archive.ok());
    EXPECT_NE(archive.error().find(c.says), std::string::npos) << archive.error();
    EXPECT_NE(archive.error().find(file.string()), std::string::npos);
    // Refusing must not repair, upgrade or recreate the file: it is the same byte for byte.
    EXPECT_EQ(testing::ReadFile(file), before);
    // The route taken after a record is saved. The archive's trouble must come back as a message
    // that says the record itself is saved, and the record must stay on disk.
    const Result<CataloguedDownload> saved =
        CatalogueSavedRecord(temp.folderText(), Record("a.trvd"), RecordSource::Download);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("a.trvd is saved, but not catalogued"), std::string::npos) << saved.error();
    EXPECT_TRUE(std::filesystem::exists(Record("a.trvd")));
  }
}

// Every download in the archive is whole: its channels, statistics and
// readings all there, as one transaction put them.
void ExpectWholeDownloads(SqliteDatabase& db) {
  Result<SqliteStatement> check = db.Prepare("PRAGMA integrity_check");
  ASSERT_TRUE(check.ok());
  ASSERT_TRUE(check->Step());
  // SQLite answers with the single word ok when it finds no damage.
  EXPECT_EQ(check->Text(0), "ok");
  // Counts the downloads that lack something: WriteRecord gives two channels, so two rows of
  // channels and statistics are due, and as many readings as the download states. An archive
  // without downloads passes as well.
  EXPECT_EQ(db.QueryInteger("SELECT count(*) FROM downloads d WHERE "
                            "(SELECT count(*) FROM channels c WHERE c.download = d.id) <> 2 OR "
                            "(SELECT count(*) FROM statistics s WHERE s.download = d.id) <> 2 OR "
                            "(SELECT count(*) FROM readings r WHERE r.download = d.id) <> d.readings")
                .value(),
            0);
}

TEST_F(ArchiveTest, AProcessKilledWhileCataloguingLeavesAWholeArchive) {
  constexpr int Files = 6;
  for (int f = 0; f < Files; ++f) {
    char serial[11];
    std::snprintf(serial, sizeof serial, "SERIAL%04d", f);
    // Twenty thousand readings a file make the work long enough for the kill to fall into it.
    WriteRecord(Record("r" + std::to_string(f) + ".trvd"), serial, 0, 20000);
  }
  // The delays aim at different moments of the work. Where the kill really lands varies with the
  // machine, so the checks below hold for any moment.
  for (const int delayMs : {30, 120, 400}) {
    SCOPED_TRACE(delayMs);
    std::filesystem::remove(Archive::PathIn(temp.folderText()));
    std::filesystem::remove(Archive::PathIn(temp.folderText()).string() + "-wal");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int f = 0; f < Files; ++f) {
        (void)CatalogueSavedRecord(temp.folderText(), Record("r" + std::to_string(f) + ".trvd"),
                                   RecordSource::Download);
      }
      // Ends the child on the spot. Returning from here would run the rest of the test a second
      // time in the copied process.
      _exit(0);
    }
    usleep(static_cast<useconds_t>(delayMs) * 1000);
    // If the child has already finished, its process number stays taken until waitpid, so the
    // signal cannot hit another process.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it no longer holds the archive when it is
    // opened.
    waitpid(child, &status, 0);
    Archive archive = OpenArchive();
    ExpectWholeDownloads(archive.Database());
    // What the killed process did not finish is catalogued by the next.
    for (int f = 0; f < Files; ++f) {
      // Files the child did finish are catalogued again here, which must succeed without adding a
      // second entry.
      ASSERT_TRUE(archive.Catalogue(Record("r" + std::to_string(f) + ".trvd"), RecordSource::Download).ok());
    }
    ExpectWholeDownloads(archive.Database());
    EXPECT_EQ(archive.Downloads({})->size(), static_cast<std::size_t>(Files));
  }
}

TEST(ArchiveTimesTest, TextsOfUtcWithAnOffset) {
  EXPECT_EQ(LocalStampText(0, 0), "19700101000000");
  // An offset of -19800 seconds, five and a half hours west, moves midnight back to 18:30 of the
  // day before.
  EXPECT_EQ(LocalStampText(0, -5 * 3600 - 1800), "19691231183000");
  EXPECT_EQ(Iso8601Text(0, -5 * 3600 - 1800), "1969-12-31T18:30:00-05:30");
  // 31 February is refused and not carried over into March. The next two fail on their form, a
  // digit short and with separators, and the last is valid as 2024 is a leap year.
  EXPECT_FALSE(UtcOfLocalStamp("20240231120000"));
  EXPECT_FALSE(UtcOfLocalStamp("2024023112000"));
  EXPECT_FALSE(UtcOfLocalStamp("2024-02-31 12:0"));
  EXPECT_TRUE(UtcOfLocalStamp("20240229120000"));
}

// A history longer than a document holds keeps its newest readings, and the
// document never names one of the downloads it came from.
TEST_F(ArchiveTest, HistoryOverADocumentsSizeKeepsTheNewest) {
  WriteRecord(Record("latest.trvd"), "ABCDEFGHIJ", 0, 10);
  LoggerHistory history;
  history.serial = "ABCDEFGHIJ";
  const std::size_t extra = 5;
  // Five more readings than a document can hold.
  history.readings.resize(MaxReadings + extra);
  const std::int64_t start = 1709596800;  // 2024-03-05 00:00 UTC
  for (std::size_t i = 0; i < history.readings.size(); ++i) {
    history.readings[i].time = start + 60 * static_cast<std::int64_t>(i);
    history.readings[i].utcOffsetSeconds = OneHour;
    // The value is the reading's index, so the first one kept tells how many were dropped.
    history.readings[i].values[0] = static_cast<float>(i);
  }
  auto state = std::make_unique<LoggerState>();
  const Result<std::string> loaded = LoadHistoryDocument(*state, history, Record("latest.trvd"));
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(state->ReadingCount, static_cast<std::int32_t>(MaxReadings));
  EXPECT_EQ(state->ReadingValues[0][0], static_cast<float>(extra));
  // Reading 5 is 00:05 UTC, and the offset of one hour makes it 20240305010500 in the document.
  EXPECT_EQ(std::string(state->ReadingTimes[0].data(), 14), LocalStampText(start + 60 * extra, OneHour));
  // The user is told how many readings were left out.
  EXPECT_NE(loaded.value().find("oldest 5 of"), std::string::npos) << loaded.value();
  EXPECT_EQ(state->OpenFileTitle, "ABCDEFGHIJ whole history");
  // The record handed in exists on disk, so a path that names no file shows that the document did
  // not take over that record's path.
  EXPECT_FALSE(std::filesystem::exists(state->OpenFilePath));
}

}  // namespace
}  // namespace tarvin
