// tarvin-cli push against a PostgreSQL cluster the test makes and starts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"
#include "support/CliTest.h"
#include "support/PostgresServer.h"

namespace tarvin {
namespace {

using testing::PostgresServer;

// `count` readings a minute apart from 2024-03-05 00:00 local time (UTC+1)
// plus `startMinute`, of `channels` channels: channel c reads minute + c.
// With `clockSetBack`, the second half repeats the time stamps of the first.
void WriteRecord(const std::filesystem::path& file, std::string_view serial, int startMinute, int count,
                 int channels = 2, bool clockSetBack = false) {
  auto state = std::make_unique<LoggerState>();
  // Copies exactly ten bytes with no terminator, so `serial` must be at least ten characters long,
  // as "FRIDGE0012" and "FREEZER001" are.
  std::memcpy(state->SerialNumber.data(), serial.data(), 10);
  state->ChannelCount = channels;
  state->ReadingCount = count;
  for (int i = 0; i < count; ++i) {
    // With count 20 and the clock set back, i = 10 gives minute 0 and i = 19 gives minute 9. The
    // values below still follow i, so the two readings of one time stamp differ and a test can
    // tell which was kept.
    const int minute = clockSetBack && i >= count / 2 ? i - count / 2 : i;
    // Midnight in UTC, used here as the wall clock of the logger. gmtime_r then splits it the same
    // way whatever time zone the test machine is in; the offset is stated only in the metadata
    // below.
    const std::time_t at = 1709596800 + static_cast<std::time_t>(startMinute + minute) * 60;  // 2024-03-05
    std::tm parts{};
    gmtime_r(&at, &parts);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    // The field takes the 14 digits alone, without the terminator snprintf wrote.
    std::memcpy(state->ReadingTimes[static_cast<std::size_t>(i)].data(), text, 14);
    for (int c = 0; c < channels; ++c) {
      // Dividing by 4 is exact in binary floating point, so the tests can compare the server's
      // text for a value, such as 0.25 or 2.25, without a tolerance.
      state->ReadingValues[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] =
          static_cast<float>(startMinute + i + c) / 4.0f;
    }
  }
  RecordMetadata metadata;
  metadata.utcOffsetSeconds = 3600;
  metadata.downloadedAt = "20240310120000";
  metadata.model = "TH20";
  // Only the first channel gets limits. Index 0 here is the channel the server stores as idx 1.
  metadata.limits[0] = ChannelLimits{0.0, 30.0};
  state->FileMetadata = metadata;
  std::filesystem::create_directories(file.parent_path());
  // A fatal assertion leaves only this function; the calling test goes on and fails later for want
  // of the record.
  ASSERT_TRUE(RecordFileWriter(*state, file));
}

// Gives each test a PostgreSQL cluster of its own, so counts over whole tables are exact. A test
// writes records into a site's Logfiles folder, catalogues them with `archive add`, and only then
// pushes, since a push works from the archive and not from the folder.
class PushCommand : public testing::CliTest {
 protected:
  void SetUp() override {
    // Skipping in SetUp also keeps the test body from running, so no test sees `server` empty.
    if (!PostgresServer::Programs()) GTEST_SKIP() << PostgresServer::MissingText();
    server.emplace();
    ASSERT_TRUE(server->ok()) << "the throw-away PostgreSQL cluster did not start";
  }

  // A data folder of its own: one site.
  std::filesystem::path Site(const std::string& name) { return folder / name; }
  // The sites share one settings file and differ only in their data folder. The password reaches
  // the program through PGPASSFILE, which is why the URI in --to need not carry it.
  testing::CliRun RunAt(const std::filesystem::path& site, std::vector<std::string> args) {
    args.insert(args.end(), {"--settings", (folder / "tarvin.ini").string(), "--data-folder", site.string()});
    testing::CliLaunch launch;
    launch.environment = {"PGPASSFILE=" + server->PasswordFile().string(), "PGPASSWORD"};
    return testing::RunCli(folder, args, {}, launch);
  }
  void Catalogue(const std::filesystem::path& site) {
    const auto added = RunAt(site, {"archive", "add", (site / "Logfiles").string()});
    ASSERT_EQ(added.status, 0) << added.err;
  }
  // Pushes and gives the parsed report, checking each time that the password shows up in neither
  // output stream. Output that is not JSON yields a discarded value here instead of an exception
  // from the parser.
  nlohmann::json Push(const std::filesystem::path& site) {
    const auto run = RunAt(site, {"push", "--to", server->Uri(), "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ((run.out + run.err).find(PostgresServer::Password), std::string::npos);
    return nlohmann::json::parse(run.out, nullptr, false);
  }
  // Every value of the logger's readings on the server, and the distinct keys.
  std::string Counts(std::string_view serial) {
    // The answer reads "rows|distinct keys". Equal halves, as in "300|300", mean that no channel
    // holds a time stamp twice.
    return server->Query("SELECT count(*), count(DISTINCT (channel, ts)) FROM readings WHERE logger_serial = '" +
                         std::string(serial) + "'");
  }

  std::optional<PostgresServer> server;
};

// a.trvd covers minutes 0 to 99 and b.trvd minutes 50 to 149. On two channels the first brings 200
// values and the second only its last 50 minutes, 100 values. The latest stamp is minute 149,
// 02:29 local time or 01:29 UTC.
TEST_F(PushCommand, OverlappingDownloadsGiveEachTimeStampOnceAndAPushAgainAddsNothing) {
  const auto site = Site("a");
  WriteRecord(site / "Logfiles" / "a.trvd", "FRIDGE0012", 0, 100);
  WriteRecord(site / "Logfiles" / "b.trvd", "FRIDGE0012", 50, 100);
  Catalogue(site);
  // Gone since: what the archive kept of it still goes.
  std::filesystem::remove(site / "Logfiles" / "b.trvd");

  const nlohmann::json first = Push(site);
  ASSERT_EQ(first["downloads"].size(), 2u) << first;
  EXPECT_EQ(first["downloads"][0]["new_values"], 200);
  EXPECT_EQ(first["downloads"][1]["new_values"], 100);
  EXPECT_EQ(first["complete"], true);
  EXPECT_EQ(Counts("FRIDGE0012"), "300|300");
  // Time stamps are UTC on the server: 00:00 at UTC+1 is 23:00 the day before.
  EXPECT_EQ(server->Query("SET TIME ZONE 'UTC'; SELECT min(ts), max(ts) FROM readings"),
            "2024-03-04 23:00:00+00|2024-03-05 01:29:00+00");
  // Channels count from 1 on the server, so channel 2 is c = 1 in WriteRecord, and its first value
  // is (0 + 0 + 1) / 4.
  EXPECT_EQ(server->Query("SELECT value FROM readings WHERE channel = 2 ORDER BY ts LIMIT 1"), "0.25");
  EXPECT_EQ(server->Query("SELECT count(*) FROM downloads"), "2");
  // Channels are stored per download, not per logger: two downloads of two channels each.
  EXPECT_EQ(server->Query("SELECT count(*) FROM channels"), "4");
  EXPECT_EQ(server->Query("SELECT low, high FROM channels WHERE idx = 1 LIMIT 1"), "0|30");
  EXPECT_EQ(server->Query("SELECT model FROM loggers"), "TH20");

  const nlohmann::json again = Push(site);
  EXPECT_EQ(again["downloads"].size(), 0u) << again;
  EXPECT_EQ(Counts("FRIDGE0012"), "300|300");
}

// Twenty readings share ten time stamps, which leaves 10 x 2 = 20 values. On channel 1 the first
// pass ends at 9 / 4 = 2.25; had the second pass won, the maximum would be 19 / 4 = 4.75.
TEST_F(PushCommand, ATimeStampADownloadHoldsTwiceGoesOnce) {
  const auto site = Site("a");
  WriteRecord(site / "Logfiles" / "a.trvd", "FRIDGE0013", 0, 20, 2, true);
  Catalogue(site);
  const nlohmann::json pushed = Push(site);
  ASSERT_EQ(pushed["downloads"].size(), 1u) << pushed;
  EXPECT_EQ(pushed["downloads"][0]["new_values"], 20);
  EXPECT_EQ(Counts("FRIDGE0013"), "20|20");
  // The first readings of a time stamp are the ones kept.
  EXPECT_EQ(server->Query("SELECT max(value) FROM readings WHERE channel = 1"), "2.25");
}

TEST_F(PushCommand, ASecondSiteAddsOnlyItsOwnReadings) {
  const auto a = Site("a");
  const auto b = Site("b");
  WriteRecord(a / "Logfiles" / "first.trvd", "FRIDGE0012", 0, 100);
  // The other site has the same download (copied there) and a later one.
  WriteRecord(b / "Logfiles" / "copy.trvd", "FRIDGE0012", 0, 100);
  // Covers minutes 60 to 159. Site a has already sent 0 to 99, so 60 minutes on two channels are
  // new, 120 values, and the logger ends with 160 x 2 = 320.
  WriteRecord(b / "Logfiles" / "later.trvd", "FRIDGE0012", 60, 100);
  WriteRecord(b / "Logfiles" / "other.trvd", "FREEZER001", 0, 10);
  Catalogue(a);
  Catalogue(b);
  ASSERT_EQ(Push(a)["downloads"].size(), 1u);

  const nlohmann::json second = Push(b);
  ASSERT_EQ(second["downloads"].size(), 3u) << second;
  // Looked up by file name, so the test does not depend on the order in which the push reports the
  // downloads.
  std::map<std::string, nlohmann::json> byFile;
  for (const auto& d : second["downloads"]) byFile[std::filesystem::path(d["file"].get<std::string>()).filename().string()] = d;
  EXPECT_EQ(byFile["copy.trvd"]["already_there"], true);
  EXPECT_EQ(byFile["copy.trvd"]["new_values"], 0);
  EXPECT_EQ(byFile["later.trvd"]["new_values"], 120);
  EXPECT_EQ(byFile["other.trvd"]["new_values"], 20);
  EXPECT_EQ(Counts("FRIDGE0012"), "320|320");
  // The copy shares the row of the download site a pushed, so four files make three rows.
  EXPECT_EQ(server->Query("SELECT count(*) FROM downloads"), "3");
}

TEST_F(PushCommand, AServerStoppedMidPushKeepsNoHalfDownloadAndTheNextPushCompletes) {
  const auto site = Site("a");
  WriteRecord(site / "Logfiles" / "1-small.trvd", "FRIDGE0012", 0, 10);
  // Starts at minute 5, so it overlaps the small download in minutes 5 to 9. The test relies on
  // the small one being pushed first.
  WriteRecord(site / "Logfiles" / "2-full.trvd", "FRIDGE0012", 5, static_cast<int>(MaxReadings), 8);
  Catalogue(site);

  // The push runs in the background; the server goes down once it is copying
  // the full download's readings.
  const auto err = folder / "push.err";
  const std::string command = "env PGPASSFILE=" + testing::Quoted(server->PasswordFile().string()) + " " +
                              testing::Quoted(TARVIN_CLI_PROGRAM) + " push --to " + testing::Quoted(server->Uri()) +
                              " --settings " + testing::Quoted((folder / "tarvin.ini").string()) + " --data-folder " +
                              testing::Quoted(site.string()) + " >/dev/null 2>" + testing::Quoted(err.string()) +
                              "; echo $? >" + testing::Quoted((folder / "push.status").string());
  // std::system blocks until the push ends, hence the thread. The shell leaves the exit status and
  // the error text in files for the checks below.
  std::thread push([&command] { (void)std::system(command.c_str()); });
  bool seen = false;
  // Waits until one download is committed and one session is copying or inserting readings. The
  // polling session cannot match itself, as its own query starts with SELECT. With 10 ms between
  // tries it gives up after 30 seconds or a little more.
  for (int i = 0; i < 3000 && !seen; ++i) {
    // The small download is in; the full one is on its way.
    seen = server->Query("SELECT (SELECT count(*) FROM downloads) = 1 AND (SELECT count(*) FROM pg_stat_activity "
                         "WHERE application_name = 'tarvin' AND (query LIKE 'COPY tarvin_staging%' OR "
                         "query LIKE 'INSERT INTO readings%')) = 1") == "t";
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(server->Stop());
  // The shell writes push.status last, so the files are complete only after the join.
  push.join();
  ASSERT_TRUE(seen) << "the push never reached the readings";
  EXPECT_NE(testing::ReadFile(folder / "push.status"), "0\n") << testing::ReadFile(err);
  EXPECT_NE(testing::ReadFile(err).find("Push to tarvin@"), std::string::npos) << testing::ReadFile(err);

  ASSERT_TRUE(server->Start());
  // The small download went before; nothing of the full one is there.
  EXPECT_EQ(server->Query("SELECT count(*) FROM downloads"), "1");
  EXPECT_EQ(Counts("FRIDGE0012"), "20|20");

  const nlohmann::json resumed = Push(site);
  ASSERT_EQ(resumed["downloads"].size(), 1u) << resumed;
  EXPECT_EQ(std::filesystem::path(resumed["downloads"][0]["file"].get<std::string>()).filename(), "2-full.trvd");
  // The small download left 20 values. Minutes 5 to 9 on channels 1 and 2, 10 values, are in both
  // downloads, so the total is MaxReadings * 8 + 20 - 10.
  const std::string all = std::to_string(MaxReadings * 8 + 10);
  EXPECT_EQ(Counts("FRIDGE0012"), all + "|" + all);
}

// The cases run in order on one server and build on each other: the third creates a readings
// table, the fourth renames its ts column, and the fifth drops it and leaves a tarvin_schema
// table. Reordering them breaks their SQL.
TEST_F(PushCommand, RefusesWhatItMustNotUse) {
  const auto site = Site("a");
  WriteRecord(site / "Logfiles" / "a.trvd", "FRIDGE0012", 0, 10);
  Catalogue(site);
  // No host stands after the @; `host` names a folder instead, which libpq takes as the place of a
  // Unix-domain socket.
  const std::string withPassword = "postgresql://tarvin:" + std::string(PostgresServer::Password) + "@/postgres?host=" +
                                   server->Folder().string();
  const std::string nowhere = "postgresql://tarvin@/postgres?host=" + (folder / "no-server").string();
  struct Case {
    const char* what;
    std::string sql;  // run on the server first
    std::string to;
    std::string message;
  };
  const std::vector<Case> cases{
      {"a password in the string", "", withPassword, ".pgpass"},
      {"no server there", "", nowhere, "Push to tarvin@"},
      {"a readings table of someone else",
       "CREATE TABLE readings (logger_serial text, channel smallint, ts text, value real, download_id bigint)",
       server->Uri(), "the column ts of the table readings is text, not timestamp with time zone"},
      {"a column missing", "ALTER TABLE readings RENAME COLUMN ts TO at", server->Uri(),
       "the table readings has no column ts"},
      {"a newer schema", "DROP TABLE readings; CREATE TABLE tarvin_schema (version integer, fleet_id uuid); "
       "INSERT INTO tarvin_schema VALUES (99, gen_random_uuid())", server->Uri(), "newer Tarvin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.sql.empty()) {
      ASSERT_EQ(server->Query(c.sql), "");
    }
    const auto run = RunAt(site, {"push", "--to", c.to});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ((run.out + run.err).find(PostgresServer::Password), std::string::npos);
  }
  // Nothing went to the server, and the archive still has the download to push.
  EXPECT_EQ(server->Query("SELECT count(*) FROM pg_tables WHERE tablename = 'downloads'"), "0");
  // The fifth case already dropped the readings table, so with this one gone the server is ready
  // for the push that must succeed.
  ASSERT_EQ(server->Query("DROP TABLE tarvin_schema"), "");

  // Without --to: push_to in tarvin.conf, or a message that names it.
  const auto unnamed = RunAt(site, {"push"});
  EXPECT_EQ(unnamed.status, 1);
  EXPECT_NE(unnamed.err.find("push_to"), std::string::npos) << unnamed.err;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next run. The setting is found in tarvin.conf although RunAt names tarvin.ini in the same
  // folder.
  std::ofstream(folder / "tarvin.conf") << "push_to = " << server->Uri() << "\n";
  const auto fromSettings = RunAt(site, {"push"});
  EXPECT_EQ(fromSettings.status, 0) << fromSettings.err;
  // All 10 x 2 values arrive now, which shows that the refused pushes did not mark the download as
  // sent.
  EXPECT_EQ(Counts("FRIDGE0012"), "20|20");
}

}  // namespace
}  // namespace tarvin
