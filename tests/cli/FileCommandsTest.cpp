/*
 * Runs the info, dump, query and convert commands on small hand-written records and checks the
 * exit status, the text or JSON on standard output and the message on standard error. The fixture
 * writes the same three records before each test, so the expected times, values and names follow
 * from fixed bytes. When query or convert writes a file, the tests read it back through info or
 * dump. Tests that need metadata, cut or damaged input build it from the same bytes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/records/MetadataTrailer.h"
#include "core/state/LoggerState.h"
#include "core/state/Settings.h"
#include "support/CliTest.h"
#include "support/HandWrittenRecords.h"

namespace tarvin::testing {
namespace {

using nlohmann::json;

class FileCommandsTest : public CliTest {
 protected:
  void SetUp() override {
    data = folder / "data";
    std::filesystem::create_directory(data);
    WriteFile(folder / "current.trvd", HandCurrentLayoutFile());
    WriteFile(folder / "earlier.trvd", HandEarlierLayoutFile());
    WriteFile(folder / "celsius.trvd", HandCelsiusFile());
  }
  // For runs that should succeed. Parsing is told not to throw, so output that isn't JSON comes
  // back as a discarded value, and a failed status is still reported with the program's own
  // message.
  json RunJson(const std::vector<std::string>& args) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out, nullptr, false);
  }
  std::string File(const char* name) const { return (folder / name).string(); }
};

TEST_F(FileCommandsTest, InfoDescribesACurrentLayoutFile) {
  const json info = RunJson({"info", File("current.trvd"), "--json"});
  EXPECT_EQ(info["path"], File("current.trvd"));
  EXPECT_EQ(info["layout"], "current");
  EXPECT_EQ(info["name"], "Cold room");
  EXPECT_EQ(info["serial"], "ABCDEFGHIJ");
  EXPECT_EQ(info["firmware"], "V1.2");
  EXPECT_EQ(info["device_type"], 7);
  EXPECT_EQ(info["channel_count"], 2);
  EXPECT_EQ(info["reading_count"], 3);
  EXPECT_EQ(info["display_mode"], 4);
  EXPECT_EQ(info["conversion_allowed"], true);
  EXPECT_EQ(info["first"], "20240305140000");
  EXPECT_EQ(info["last"], "20240305141000");
  ASSERT_EQ(info["channels"].size(), 2u);
  const json& humidity = info["channels"][1];
  EXPECT_EQ(humidity["kind"], 1);
  EXPECT_EQ(humidity["unit"], "%RH");
  EXPECT_EQ(humidity["label"], "%RH");
  EXPECT_EQ(humidity["decimals"], 2);
  EXPECT_EQ(humidity["name"], "");
  EXPECT_EQ(humidity["shown"], true);
  // The three humidity readings are 45.25, 46.50 and 47.75; their sum of 139.5 divided by 3 gives
  // the average 46.5. These values are exact in binary, so plain equality works.
  EXPECT_EQ(humidity["maximum"], 47.75);
  EXPECT_EQ(humidity["minimum"], 45.25);
  EXPECT_EQ(humidity["average"], 46.5);
}

TEST_F(FileCommandsTest, InfoOfAnEarlierLayoutFileFollowsTheDewPointOption) {
  json info = RunJson({"info", File("earlier.trvd"), "--json"});
  EXPECT_EQ(info["layout"], "earlier");
  EXPECT_TRUE(info["device_type"].is_null());
  EXPECT_EQ(info["channel_count"], 3);
  EXPECT_EQ(info["display_mode"], 5);  // the defaults show dew point combined with temperature

  // The same file is read again after the option is saved as off. The channel count drops from 3
  // to 2, so the dew point channel depends on the settings and not on the file alone.
  auto settings = std::make_unique<LoggerState>();
  settings->DataFolder = data.string() + "/";
  settings->ShowDewPoint = 0;
  ASSERT_TRUE(SaveSettings(*settings, folder / "tarvin.ini"));
  info = RunJson({"info", File("earlier.trvd"), "--json"});
  EXPECT_EQ(info["channel_count"], 2);
  EXPECT_EQ(info["channels"].size(), 2u);
}

TEST_F(FileCommandsTest, TextsAreShownAsUtf8) {
  // The name has characters outside ASCII, so a wrong encoding would show in the JSON and in the
  // plain text.
  EXPECT_EQ(RunJson({"info", File("celsius.trvd"), "--json"})["name"], "\u6E29\u5EA6 1");
  const CliRun text = Run({"info", File("celsius.trvd")});
  EXPECT_NE(text.out.find("name: \u6E29\u5EA6 1\n"), std::string::npos) << text.out;
}

TEST_F(FileCommandsTest, DumpPrintsDataListCellsOrExactValues) {
  const CliRun text = Run({"dump", File("current.trvd")});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.out,
            "1\t2024-03-05\t14:00:00\t  21.5\t 45.25\n"
            "2\t2024-03-05\t14:05:00\t  22.0\t 46.50\n"
            "3\t2024-03-05\t14:10:00\t  22.5\t 47.75\n");
  const json dump = RunJson({"dump", File("celsius.trvd"), "--json"});
  ASSERT_EQ(dump["readings"].size(), 2u);
  EXPECT_EQ(dump["readings"][0]["time"], "20240305140000");
  // The expected value is the float 0.1 widened to double, about 0.10000000149, which differs from
  // the double 0.1. JSON output must carry the stored value without rounding it to the displayed
  // decimals.
  EXPECT_EQ(dump["readings"][0]["values"][0].get<double>(), static_cast<double>(0.1f));
  EXPECT_EQ(dump["readings"][1]["values"], json::array({-40.0}));
}

TEST_F(FileCommandsTest, QueryKeepsTheWindowAndCanWriteIt) {
  const std::string out = (folder / "kept.trvd").string();
  const json kept = RunJson({"query", File("current.trvd"), "--from", "20240305140500", "--to", "20240305141000",
                             "--json", "--out", out});
  // The window includes its start and excludes its end: the reading at 14:05:00 is kept, the one
  // at 14:10:00 is not, so first and last are the same.
  EXPECT_EQ(kept, json({{"first", "20240305140500"}, {"last", "20240305140500"}, {"count", 1}}));
  const json info = RunJson({"info", out, "--json"});
  EXPECT_EQ(info["reading_count"], 1);
  EXPECT_EQ(info["serial"], "ABCDEFGHIJ");

  const CliRun text = Run({"query", File("current.trvd"), "--from", "20240305140000", "--to", "20240306000000"});
  EXPECT_EQ(text.out, "first: 20240305140000\nlast: 20240305141000\ncount: 3\n");
}

TEST_F(FileCommandsTest, QueryRefusalsUseTheProgramsMessages) {
  struct Case {
    std::vector<std::string> window;
    const char* message;
  };
  // The record runs from 14:00 to 14:10 on 5 March 2024. The first two windows are valid but lie
  // after and before it; the others are reversed, have a start of 10 digits instead of 14, or lack
  // a start.
  const Case cases[] = {
      {{"--from", "20240305150000", "--to", "20240306000000"}, "No matched logs.\n"},
      {{"--from", "20240301000000", "--to", "20240302000000"}, "No matched logs.\n"},
      {{"--from", "20240306000000", "--to", "20240305000000"}, "Please select date and time first.\n"},
      {{"--from", "2024030514", "--to", "20240306000000"}, "Please select date and time first.\n"},
      {{"--to", "20240306000000"}, "Please select date and time first.\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"query", File("current.trvd")};
    args.insert(args.end(), c.window.begin(), c.window.end());
    const CliRun run = Run(args);
    // Names the failing row by its first time value, so each window needs at least two entries.
    EXPECT_EQ(run.status, 1) << c.window[1];
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(FileCommandsTest, ConvertWritesTheFahrenheitCopyOnce) {
  const CliRun run = Run({"convert", File("celsius.trvd")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The copy goes to Logfiles under the data folder, not beside the source, and convert prints its
  // full path.
  const auto copy = data / "Logfiles" / "CELSIUS001_20240305_1407_C.trvd";
  EXPECT_EQ(run.out, copy.string() + "\n");
  const json info = RunJson({"info", copy.string(), "--json"});
  EXPECT_EQ(info["conversion_allowed"], false);
  EXPECT_EQ(info["channels"][0]["kind"], 5);
  EXPECT_EQ(info["channels"][0]["unit"], "\u00B0F");
  // -40 is the same on both scales: -40 × 1.8 + 32 = -40. The kind and unit checks above show that
  // the channel did change.
  EXPECT_EQ(RunJson({"dump", copy.string(), "--json"})["readings"][1]["values"][0], -40.0);

  // Convert refuses for two separate reasons, each with its own message: the file is already a
  // converted copy, or it has no Celsius readings to convert.
  const CliRun again = Run({"convert", copy.string()});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("converted copy"), std::string::npos) << again.err;
  const CliRun notCelsius = Run({"convert", File("current.trvd")});
  EXPECT_EQ(notCelsius.status, 1);
  EXPECT_NE(notCelsius.err.find("Celsius"), std::string::npos) << notCelsius.err;
}

TEST_F(FileCommandsTest, InfoShowsTheFileMetadataAndConvertKeepsItsLimitsInFahrenheit) {
  EXPECT_TRUE(RunJson({"info", File("current.trvd"), "--json"})["metadata"].is_null());

  RecordMetadata metadata;
  // -18000 seconds is five hours behind UTC.
  metadata.utcOffsetSeconds = -18000;
  metadata.zone = "America/New_York";
  // Index 0 here appears as channel 1 in the JSON. Convert must change the limits along with the
  // readings: 0 × 1.8 + 32 = 32 and 10 × 1.8 + 32 = 50.
  metadata.limits[0] = ChannelLimits{0, 10};
  std::string bytes = HandCelsiusFile();
  AppendMetadataTrailer(metadata, bytes);
  WriteFile(folder / "remembers.trvd", bytes);
  const json info = RunJson({"info", File("remembers.trvd"), "--json"});
  EXPECT_EQ(info["metadata"]["utc_offset_s"], -18000);
  EXPECT_EQ(info["metadata"]["zone"], "America/New_York");
  EXPECT_EQ(info["metadata"]["limits"], json::parse(R"([{"channel":1,"low":0.0,"high":10.0}])"));

  ASSERT_EQ(Run({"convert", File("remembers.trvd")}).status, 0);
  const auto copy = data / "Logfiles" / "CELSIUS001_20240305_1407_C.trvd";
  const json converted = RunJson({"info", copy.string(), "--json"});
  EXPECT_EQ(converted["metadata"]["zone"], "America/New_York");
  EXPECT_EQ(converted["metadata"]["limits"], json::parse(R"([{"channel":1,"low":32.0,"high":50.0}])"));

  // A plain record followed by just the last 30 bytes of the file with metadata. Info must still
  // succeed, with null metadata and a warning. Run is used directly because RunJson doesn't return
  // standard error.
  WriteFile(folder / "damaged.trvd", HandCelsiusFile() + bytes.substr(bytes.size() - 30));
  const CliRun damaged = Run({"info", File("damaged.trvd"), "--json"});
  EXPECT_EQ(damaged.status, 0);
  EXPECT_TRUE(json::parse(damaged.out)["metadata"].is_null());
  EXPECT_NE(damaged.err.find("metadata was ignored"), std::string::npos) << damaged.err;
}

TEST_F(FileCommandsTest, BadFilesFailWithAClearMessage) {
  WriteFile(folder / "empty.trvd", "");
  WriteFile(folder / "cut.trvd", HandCurrentLayoutFile().substr(0, 100));
  struct Case {
    const char* command;
    const char* file;
    const char* message;
  };
  // A null message stands for the text that contains the file's full path, which is known only at
  // run time and is put together in the last check.
  const Case cases[] = {
      {"info", "empty.trvd", "File format error.\n"},
      {"dump", "cut.trvd", "File format error: the file ends before its last reading.\n"},
      {"query", "cut.trvd", "File format error: the file ends before its last reading.\n"},
      {"convert", "missing.trvd", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    std::vector<std::string> args = {c.command, File(c.file)};
    // Query gets a complete window around the record's date, so the refusal comes from the file
    // and not from the window.
    if (std::string(c.command) == "query") args.insert(args.end(), {"--from", "20240101000000", "--to", "20250101000000"});
    const CliRun run = Run(args);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message ? c.message : "Cannot open the record file " + File(c.file) + ".\n");
  }
}

}  // namespace
}  // namespace tarvin::testing
