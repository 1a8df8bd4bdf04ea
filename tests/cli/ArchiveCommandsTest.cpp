// tarvin-cli archive list, history, add and check on record files written by
// the program's own writer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"
#include "support/CliTest.h"

namespace tarvin {
namespace {

// `count` readings a minute apart from 2024-03-05 00:00 + `startMinute`,
// channel 1 the minute number (limits 0..`high`), channel 2 its half.
void WriteRecord(const std::filesystem::path& file, int startMinute, int count, double high = 1e9) {
  auto state = std::make_unique<LoggerState>();
  // Exactly ten characters are copied, without the terminating null, and the tests below look the
  // record up by the same ten.
  std::memcpy(state->SerialNumber.data(), "ABCDEFGHIJ", 10);
  state->ChannelCount = 2;
  state->UnitText = {"oC", "%RH"};
  state->ReadingCount = count;
  for (int i = 0; i < count; ++i) {
    const int minute = startMinute + i;
    char text[32];
    // Minute 14 becomes "20240305001400". The date is fixed, so the last minute has to stay below
    // 1440 or the hour field would run past 23.
    std::snprintf(text, sizeof text, "20240305%02d%02d00", minute / 60, minute % 60);
    std::memcpy(state->ReadingTimes[static_cast<std::size_t>(i)].data(), text, 14);
    // Whole and half minutes are exact in a float, 13 giving 13 and 6.5, so the tests can compare
    // the printed values exactly.
    state->ReadingValues[static_cast<std::size_t>(i)] = {static_cast<float>(minute), minute / 2.0f};
  }
  RecordMetadata metadata;
  // The stamps are therefore five hours behind UTC, which decides both the "-05:00" in the listing
  // and the window that history picks.
  metadata.utcOffsetSeconds = -5 * 3600;
  metadata.downloadedAt = "20240305120000";
  metadata.model = "TH20";
  // Only channel 1 has limits. The default of 1e9 lies above every minute used here, so a record
  // has excursions only when a test passes a lower `high`.
  metadata.limits[0] = ChannelLimits{0.0, high};
  state->FileMetadata = metadata;
  std::filesystem::create_directories(file.parent_path());
  // A failed ASSERT returns from this helper only. The calling test is marked as failed but still
  // runs on.
  ASSERT_TRUE(RecordFileWriter(*state, file));
}

// Pins the local time zone to UTC around each test, because history reads --from and --to in local
// time. Json is for commands that have to succeed; one that exits 1 by design goes through Run
// directly.
class ArchiveCommands : public testing::CliTest {
 protected:
  void SetUp() override {
    // The value is copied before setenv, which may invalidate the pointer getenv returned. An
    // empty optional records that TZ was not set at all.
    if (const char* zone = std::getenv("TZ")) zone_ = zone;
    setenv("TZ", "UTC", 1);
  }
  void TearDown() override {
    // An unset TZ has to be unset again, not set to an empty string: the first means the system's
    // zone, the second UTC.
    if (zone_) {
      setenv("TZ", zone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
  }
  nlohmann::json Json(const std::vector<std::string>& args) {
    const auto run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out);
  }
  std::filesystem::path logfiles = data / "Logfiles";

 private:
  std::optional<std::string> zone_;
};

TEST_F(ArchiveCommands, AddListHistoryAndCheck) {
  WriteRecord(logfiles / "a.trvd", 0, 10);
  WriteRecord(logfiles / "b.trvd", 5, 10, 12.0);
  WriteRecord(logfiles / "b_C.trvd", 5, 10);  // a Fahrenheit copy stays out

  const auto added = Run({"archive", "add", logfiles.string()});
  ASSERT_EQ(added.status, 0) << added.err;
  // The folder holds three files, but the skipped copy counts neither as added nor as failed.
  EXPECT_NE(added.out.find("2 added, 0 already catalogued, 0 failed"), std::string::npos) << added.out;
  // Adding the same folder twice must not catalogue a record twice.
  const auto again = Run({"archive", "add", logfiles.string()});
  EXPECT_NE(again.out.find("0 added, 2 already catalogued"), std::string::npos) << again.out;

  const nlohmann::json list = Json({"archive", "list", "--json"});
  ASSERT_EQ(list["downloads"].size(), 2u) << list;
  // A reference into `list`, which therefore has to stay alive and unchanged while `b` is used.
  const nlohmann::json& b = list["downloads"][1];
  // operator[] on a const json is undefined for a key that is not there, so contains is what names
  // a missing one.
  for (const char* key : {"id", "serial", "model", "downloaded_at", "file", "readings", "complete", "sha256", "excursions"}) {
    EXPECT_TRUE(b.contains(key)) << key;
  }
  EXPECT_EQ(b["serial"], "ABCDEFGHIJ");
  EXPECT_EQ(b["model"], "TH20");
  EXPECT_EQ(b["downloaded_at"], "2024-03-05T12:00:00-05:00");
  EXPECT_EQ(std::filesystem::path(b["file"].get<std::string>()).filename(), "b.trvd");
  EXPECT_EQ(b["readings"], 10);
  EXPECT_EQ(b["complete"], true);
  // A SHA-256 digest in hexadecimal has 64 digits.
  EXPECT_EQ(b["sha256"].get<std::string>().size(), 64u);
  EXPECT_EQ(b["excursions"], 1);  // minutes 13 and 14 are above 12
  EXPECT_EQ(b["first"], "20240305000500");
  EXPECT_EQ(b["last"], "20240305001400");
  // a.trvd was written with the default limit, so only b.trvd passes the filter.
  EXPECT_EQ(Json({"archive", "list", "--excursions", "--json"})["downloads"].size(), 1u);
  // A serial that matches nothing is an empty list and exit 0 here, while history below exits 1
  // for an unknown logger.
  EXPECT_EQ(Json({"archive", "list", "--serial", "OTHERSERIA", "--json"})["downloads"].size(), 0u);

  const nlohmann::json history = Json({"archive", "history", "ABCDEFGHIJ", "--json"});
  EXPECT_EQ(history["serial"], "ABCDEFGHIJ");
  EXPECT_EQ(history["channels"], nlohmann::json::parse(R"([{"index":1,"name":"","unit":"oC"},
                                                           {"index":2,"name":"","unit":"%RH"}])"));
  // The records overlap: a.trvd covers minutes 0 to 9 and b.trvd 5 to 14. The five shared minutes
  // count once, so 10 + 10 - 5 = 15.
  ASSERT_EQ(history["readings"].size(), 15u);
  EXPECT_EQ(history["readings"][14], nlohmann::json::parse(R"({"time":"20240305001400","values":[14.0,7.0]})"));
  // The window is in this computer's local time, the stamps in the logger's;
  // the test's zone is UTC, five hours ahead of the records' clock.
  EXPECT_EQ(Run({"archive", "history", "ABCDEFGHIJ", "--csv", "--from", "20240305050300", "--to",
                 "20240305050500"})
                .out,
            "time,\"CH1 (oC)\",\"CH2 (%RH)\"\n20240305000300,3,1.5\n20240305000400,4,2\n");
  EXPECT_EQ(Run({"archive", "history", "NOSUCHSERI"}).status, 1);
  // A bare year is refused as a window bound; the accepted ones above are full 14-digit stamps.
  EXPECT_EQ(Run({"archive", "history", "ABCDEFGHIJ", "--from", "2024"}).status, 1);

  // Checked before the files are touched, so the problems found below come from the next two
  // steps.
  EXPECT_EQ(Json({"archive", "check", "--json"}), nlohmann::json::parse(R"({"checked":2,"problems":[]})"));
  std::filesystem::remove(logfiles / "a.trvd");
  // Eleven readings instead of ten at the same path change the content behind the catalogued
  // entry, which makes it "changed" and not "missing".
  WriteRecord(logfiles / "b.trvd", 5, 11);
  const auto check = Run({"archive", "check", "--json"});
  // Problems give exit 1 with the JSON still on standard output, so this run cannot go through
  // Json, which expects 0.
  EXPECT_EQ(check.status, 1);
  const nlohmann::json problems = nlohmann::json::parse(check.out)["problems"];
  ASSERT_EQ(problems.size(), 2u) << check.out;
  EXPECT_EQ(std::filesystem::path(problems[0]["file"].get<std::string>()).filename(), "a.trvd");
  EXPECT_EQ(problems[0]["problem"], "missing");
  EXPECT_EQ(problems[1]["problem"], "changed");
  const auto text = Run({"archive", "check"});
  EXPECT_EQ(text.status, 1);
  EXPECT_NE(text.out.find("a.trvd: missing"), std::string::npos) << text.out;
}

TEST_F(ArchiveCommands, ACorruptArchiveIsRefusedWithItsName) {
  // The record itself is valid, so a refused add can only be due to the archive.
  WriteRecord(logfiles / "a.trvd", 0, 10);
  // These bytes lack the header of an SQLite database. The temporary stream closes at the end of
  // the statement, so the file is complete before the first command runs.
  std::ofstream(data / "archive.sqlite") << std::string(2048, 'x');
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"archive", "list"}, {"archive", "add", (logfiles / "a.trvd").string()}, {"archive", "check"}}) {
    const auto run = Run(args);
    EXPECT_EQ(run.status, 1) << args[1];
    EXPECT_NE(run.err.find((data / "archive.sqlite").string() + " cannot be used"), std::string::npos) << run.err;
  }
  // The refused file must keep its bytes; a command that replaced it with a fresh archive would
  // fail here.
  EXPECT_EQ(testing::ReadFile(data / "archive.sqlite"), std::string(2048, 'x'));
}

}  // namespace
}  // namespace tarvin
