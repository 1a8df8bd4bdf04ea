// tarvin-cli collect against simulated loggers on a pseudo-terminal: the
// download, the record read back, and each action of the profile.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "support/CliTest.h"
#include "support/CommandOutput.h"
#include "support/FullFolder.h"
#include "support/HandWrittenRecords.h"
#include "support/MosquittoBroker.h"
#include "support/PostgresServer.h"
#include "support/ScopedEnvironment.h"

namespace tarvin::testing {
namespace {

using nlohmann::json;

// Counted back from the end of a frame, so it holds whatever the frame's length.
constexpr std::size_t CheckByteFromEnd = 5;

// A logger of `type` holding `readings` demo readings; `damage` spoils its
// second download packet, as a cable pulled mid-way would leave it short.
std::unique_ptr<ServedLogger> Serve(std::uint8_t type, std::size_t readings, std::size_t identLength = 22,
                                    bool damage = false) {
  SimulatedLogger::Model model;
  model.deviceType = type;
  model.identLength = identLength;
  model.serial = "COL0000001";
  // The callback captures by value, so it does not depend on the locals of this function.
  return std::make_unique<ServedLogger>(model, [readings, damage](SimulatedLogger& logger) {
    auto config = std::make_shared<SimConfig>();
    config->sampling = 1;
    ServeConfiguration(logger, config);
    auto stored = std::make_shared<SimReadings>();
    FillDemoReadings(*stored, readings);
    // With five records to a packet, 20 readings fill at least four packets, so there is a second
    // one to spoil.
    stored->recordsPerPacket = 5;
    ServeReadings(logger, stored, ReadingsModelOf(logger));
    if (!damage) return;
    // Set after ServeReadings, so that this responder is the one in force for 'W'. It asks the
    // same stored readings for the proper answer and changes one byte of it.
    logger.SetResponder('W', [stored](SimulatedLogger& self, const SimRequest&) {
      SimSerial serial;
      // The model's serial must be at least as long as SimSerial, as the copy takes that many
      // characters without checking.
      std::copy_n(self.GetModel().serial.begin(), serial.size(), serial.begin());
      SimFrames frames = *stored->Answer(ReadingsModelOf(self), serial, 'W', {});
      // Flipping a bit changes the byte whatever its value. The frame index needs an answer of at
      // least two frames, so a damaged logger must hold enough readings.
      frames[1][frames[1].size() - CheckByteFromEnd] ^= 1;
      return frames;
    });
  });
}

// Runs collect against a simulated logger and checks three sides of it: the JSON summary, the
// files left in the data folder, and the logger's own memory, which shows whether it was really
// cleared or set.
class CollectOverPty : public CliTest {
 protected:
  CollectOverPty() {
    // No profile of the machine or the user running the tests takes part.
    environment.Set("XDG_CONFIG_HOME", (folder / "config").string());
  }

  std::string Profile(const std::string& text, const std::string& name = "collect.toml") const {
    // `name` may contain folders, as in the lookup test. With the default name each call
    // overwrites the last profile.
    const auto file = folder / name;
    WriteFile(file, text);
    return file.string();
  }

  // Looks an action up by name, so a test does not depend on the order. The pointer leads into
  // `summary`, which has to outlive it; null means that the action was not listed.
  static const json* Action(const json& summary, const std::string& name) {
    for (const json& action : summary["actions"]) {
      if (action["name"] == name) return &action;
    }
    return nullptr;
  }

  ScopedEnvironment environment;
};

TEST_F(CollectOverPty, EveryActionRunsOnTheSavedRecord) {
  auto logger = Serve(22, 200);
  ASSERT_FALSE(logger->Port().empty());
  const auto reports = folder / "reports";
  // Only pdf is given a folder, which the test does not create. The other files are expected
  // beside the record.
  const std::string profile = Profile(R"(
actions = ["pdf", "xlsx", "csv", "stats", "sync-time", "restart-logging"]
[pdf]
folder = ")" + reports.string() + R"("
[limits.COL0000001]
1 = [20.0, 23.0]
)");
  const auto run = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json summary = json::parse(run.out);
  const std::string record = summary["file"];
  EXPECT_TRUE(std::filesystem::exists(record));
  EXPECT_EQ(summary["readings"], 200);
  EXPECT_EQ(summary["complete"], true);
  EXPECT_EQ(summary["serial"], "COL0000001");
  for (const char* name : {"pdf", "xlsx", "csv", "stats", "sync-time", "restart-logging"}) {
    const json* action = Action(summary, name);
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ((*action)["ok"], true) << name << ": " << (*action)["detail"];
    // Each action also reports on standard error, which leaves standard output to the JSON alone.
    EXPECT_NE(run.err.find(std::string(name) + ": "), std::string::npos) << run.err;
  }

  // The reports, read back.
  const std::filesystem::path pdf = reports / std::filesystem::path(record).stem().concat(".pdf");
  // The detail of a successful export is the path of the file it wrote.
  EXPECT_EQ((*Action(summary, "pdf"))["detail"], pdf.string());
  EXPECT_NE(CommandOutput("pdftotext -layout " + Quoted(pdf.string()) + " -").find("COL0000001"), std::string::npos);
  const std::filesystem::path beside = std::filesystem::path(record).parent_path();
  // Later runs use this new data folder, so the import does not meet the record that collect
  // saved.
  data = folder / "imported";
  const auto imported = Run({"import", (beside / std::filesystem::path(record).stem().concat(".xlsx")).string(), "--json"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(json::parse(imported.out)["readings"], 200);
  const std::string csv = ReadFile(beside / std::filesystem::path(record).stem().concat(".csv"));
  // 200 readings and one header line.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 201);

  // The statistics are those of stats --json with the profile's limits.
  const auto stats = Run({"stats", record, "--json", "--limits", "1=20:23"});
  // The limits repeat those of the profile, so the two results may differ only in where the limits
  // came from.
  ASSERT_EQ(stats.status, 0) << stats.err;
  json expected = json::parse(stats.out);
  // stats took its limits from the command line, so this one field is set to what collect reports
  // before the whole objects are compared.
  expected["limits_source"] = "profile";
  EXPECT_EQ(summary["statistics"], expected);
  std::size_t excursions = 0;
  for (const json& channel : expected["channels"]) excursions += channel["excursions"].size();
  // Without an excursion the comparisons below would hold for empty lists and prove little.
  EXPECT_GT(excursions, 0u);
  EXPECT_EQ(summary["excursions"]["count"], excursions);
  EXPECT_EQ(summary["excursions"]["list"][0]["channel"], 1);
  EXPECT_EQ(summary["excursions"]["list"][0]["start"], expected["channels"][0]["excursions"][0]["start"]);
  // The mkt list runs parallel to the channels, so index 0 belongs to the first channel.
  ASSERT_EQ(summary["mkt"].size(), expected["channels"].size());
  EXPECT_EQ(summary["mkt"][0], expected["channels"][0]["mkt"]);

  logger.reset();
}

TEST_F(CollectOverPty, PushAndMqttSendTheDownloadToTheFleet) {
  if (!PostgresServer::Programs()) GTEST_SKIP() << PostgresServer::MissingText();
  if (!MosquittoBroker::Installed()) GTEST_SKIP() << MosquittoBroker::MissingText();
  PostgresServer server;
  ASSERT_TRUE(server.ok()) << "the throw-away PostgreSQL cluster did not start";
  MosquittoBroker broker;
  ASSERT_TRUE(broker.Start());
  // libpq finds the password through this variable, so the profile need not contain it.
  environment.Set("PGPASSFILE", server.PasswordFile().string());
  const std::string profile = Profile(R"(
actions = ["push", "mqtt"]
[push]
to = ")" + server.Uri() + R"("
[mqtt]
url = ")" + broker.Url() + R"("
topic_prefix = "site1/tarvin"
)");
  auto logger = Serve(22, 120);
  // Subscribed before the run; it waits out the download.
  Subscription subscription(broker.Port(), "site1/tarvin/+/download", 1, 120);
  // The message is not retained, so a client that subscribed after the run would get nothing. That
  // is why the subscription is made first.
  const auto run = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Both streams are searched, as a connection error could quote the password in either.
  EXPECT_EQ((run.out + run.err).find(PostgresServer::Password), std::string::npos);
  const json summary = json::parse(run.out);
  for (const char* name : {"push", "mqtt"}) {
    EXPECT_EQ((*Action(summary, name))["ok"], true) << name << ": " << (*Action(summary, name))["detail"];
  }
  // Counting distinct times gives one per reading, however many rows a reading takes.
  EXPECT_EQ(server.Query("SELECT count(DISTINCT ts) FROM readings WHERE logger_serial = 'COL0000001'"), "120");

  // Not retained, QoS 1, and the download's time span in it.
  const auto lines = subscription.Lines();
  ASSERT_EQ(lines.size(), 1u);
  // The subscription's "+" matched the serial here, and what follows the prefix is the JSON
  // payload.
  const std::string prefix = "0 1 site1/tarvin/COL0000001/download ";
  ASSERT_TRUE(lines[0].starts_with(prefix)) << lines[0];
  const json published = json::parse(lines[0].substr(prefix.size()));
  EXPECT_EQ(published["serial"], "COL0000001");
  EXPECT_EQ(published["readings"], 120);
  EXPECT_EQ(published["first"], summary["first"]);
  EXPECT_EQ(published["last"], summary["last"]);
  EXPECT_EQ(summary["first"].get<std::string>().size(), 14u);
}

TEST_F(CollectOverPty, PushAndMqttSayWhereTheirServerIsMissing) {
  // No server named in the profile or the settings; a broker that is not there.
  const std::string profile = Profile(R"(
actions = ["push", "mqtt", "csv"]
[mqtt]
url = "mqtt://127.0.0.1:1"
)");
  auto logger = Serve(22, 10);
  const auto run = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"});
  // Failed actions leave the exit status at 0 as long as the download is complete and saved.
  ASSERT_EQ(run.status, 0) << run.err;
  const json summary = json::parse(run.out);
  EXPECT_EQ((*Action(summary, "push"))["ok"], false);
  // The message has to name both the missing key and the profile in which to set it.
  EXPECT_NE((*Action(summary, "push"))["detail"].get<std::string>().find("[push] to in " + profile),
            std::string::npos)
      << (*Action(summary, "push"))["detail"];
  EXPECT_EQ((*Action(summary, "mqtt"))["ok"], false);
  EXPECT_NE((*Action(summary, "mqtt"))["detail"].get<std::string>().find("127.0.0.1:1"), std::string::npos)
      << (*Action(summary, "mqtt"))["detail"];
  // csv comes after the two failures and still runs, so one failed action does not stop the next.
  EXPECT_EQ((*Action(summary, "csv"))["ok"], true);
}

TEST_F(CollectOverPty, TheLoggerIsClearedOnlyAfterItsRecordIsSafe) {
  auto served = Serve(22, 50);
  const std::string profile = Profile(R"(actions = ["sync-time", "restart-logging"])");
  ASSERT_EQ(Run({"collect", "--port", served->Port(), "--profile", profile}).status, 0);
  // Restarting the logging clears the stored logs, which the simulator counts as a delete.
  EXPECT_EQ(served->Logger().GetMemory().deletes, 1);
  // A clock that is still all zeros would mean that sync-time never wrote to the logger.
  EXPECT_NE(served->Logger().GetMemory().clockBcd, (std::array<std::uint8_t, 7>{}));

  // A cut download: saved and reported, the logs left where they are.
  auto cut = Serve(51, 20, 22, true);
  // 20 readings in packets of five, with the second packet spoiled. The exports are listed too, to
  // show that only the clearing depends on a complete download.
  const std::string all = Profile(R"(actions = ["csv", "stats", "restart-logging"])");
  const auto incomplete = Run({"collect", "--port", cut->Port(), "--profile", all, "--json"});
  // Exit 2 marks a download that was saved but is incomplete, apart from 1 for a failure and 0 for
  // success.
  EXPECT_EQ(incomplete.status, 2) << incomplete.err;
  const json summary = json::parse(incomplete.out);
  EXPECT_EQ(summary["complete"], false);
  EXPECT_EQ((*Action(summary, "csv"))["ok"], true);
  EXPECT_EQ((*Action(summary, "restart-logging"))["ok"], false);
  EXPECT_NE((*Action(summary, "restart-logging"))["detail"].get<std::string>().find("incomplete"), std::string::npos);
  // The logger may hold the only whole copy of the readings, so it must not be cleared after a cut
  // download.
  EXPECT_EQ(cut->Logger().GetMemory().deletes, 0);

  // A save that fails on a full disk: exit 1, the logs left there.
  FullFolder full(folder / "full");
  // Skipping here marks the whole test as skipped, although the two parts above have already run.
  if (!full.Mounted()) GTEST_SKIP() << "a full tmpfs needs root";
  // The record would be saved here, so the download works and only the save fails.
  data = full.path();
  auto kept = Serve(22, 50);
  const auto failed = Run({"collect", "--port", kept->Port(), "--profile", profile, "--json"});
  EXPECT_EQ(failed.status, 1) << failed.err;
  const json report = json::parse(failed.out);
  // The summary is printed even when nothing was saved, with a null file and the reason in
  // "error".
  EXPECT_TRUE(report["file"].is_null());
  EXPECT_FALSE(report["error"].get<std::string>().empty());
  EXPECT_EQ((*Action(report, "restart-logging"))["ok"], false);
  EXPECT_EQ(kept->Logger().GetMemory().deletes, 0);
  EXPECT_NE(failed.err.find("restart-logging failed: not run"), std::string::npos) << failed.err;
}

TEST_F(CollectOverPty, ABadProfileIsRefusedBeforeTheLoggerHearsAnything) {
  struct Case {
    std::string text;
    std::string named;  // what the message names after the file
  };
  const Case cases[] = {
      {"actions = [\"pdf\"]\ncolour = \"red\"\n", ":2: colour: unknown key"},
      {"actions = [\"pdf\", \"fax\"]\n", ":1: actions: \"fax\" is not an action"},
      {"actions = \"pdf\"\n", ":1: actions: must be an array"},
      {"[pdf]\nfolder = \"/tmp\"\n", ":1: actions: is required"},
      {"actions = []\n[pdf]\nfolder = 7\n", ":3: pdf.folder: must be a string"},
      {"actions = [\"notify\"]\n[notify]\nwhen = \"sometimes\"\n", ":3: notify.when: must be always, excursion"},
      {"actions = [\"notify\"]\n[notify.email]\nsmtp = \"smtp://localhost:25\"\nfrom = \"a@b\"\n",
       ":2: notify.email.to: is required"},
      {"actions = []\n[notify.email]\nsmtp = \"smtp://localhost:25\"\nfrom = \"a@b\"\nto = [\"c@d\"]\nca_file = true\n",
       ":6: notify.email.ca_file: must be a string"},
      {"actions = []\n[notify]\nca_file = \"ca.pem\"\n", ":3: notify.ca_file: must be an absolute path"},
      {"actions = []\n[limits.COL0000001]\n1 = [8.0, 2.0]\n", ":3: limits.COL0000001.1: the low limit is above"},
      {"actions = []\n[limits.COL0000001]\n9 = [1, 2]\n", ":3: limits.COL0000001.9: channels are numbered 1 to 8"},
      {"actions = [\"mqtt\"]\n", ":1: actions: mqtt needs [mqtt] url"},
      {"actions = []\n[mqtt]\nurl = \"http://broker\"\n", ":3: mqtt.url: must be an mqtt:// or mqtts://"},
      {"actions = []\n[push]\nserver = \"db\"\n", ":3: push.server: unknown key"},
      {"actions = [\n", ":"},
  };
  // One logger serves all the cases, so the empty memory at the end speaks for every refusal above
  // it.
  auto logger = Serve(22, 10);
  for (const Case& c : cases) {
    const std::string profile = Profile(c.text);
    const auto run = Run({"collect", "--port", logger->Port(), "--profile", profile});
    EXPECT_EQ(run.status, 1) << c.text;
    EXPECT_NE(run.err.find(profile + c.named), std::string::npos) << c.text << run.err;
  }
  // A profile named on the command line has to exist, whereas finding none in the usual places is
  // accepted, as the next test shows.
  const auto missing = Run({"collect", "--port", logger->Port(), "--profile", (folder / "none.toml").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("none.toml"), std::string::npos) << missing.err;
  // The profile is checked before the port is used: not a byte may have arrived.
  EXPECT_TRUE(logger->Logger().GetMemory().received.empty());
}

TEST_F(CollectOverPty, TheProfileIsLookedUpInTheUsersConfigurationFolder) {
  auto logger = Serve(22, 10);
  // None anywhere: the download alone.
  auto run = Run({"collect", "--port", logger->Port(), "--json"});
  // Without a profile collect still downloads and succeeds. It only says that it found none.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(json::parse(run.out)["actions"].empty());
  EXPECT_NE(run.err.find("No collection profile"), std::string::npos) << run.err;

  // The constructor points XDG_CONFIG_HOME at folder/config, so this is where the user's profile
  // is looked for.
  std::filesystem::create_directories(folder / "config" / "tarvin");
  Profile(R"(actions = ["stats"])", "config/tarvin/collect.toml");
  run = Run({"collect", "--port", logger->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(json::parse(run.out)["actions"][0]["name"], "stats");
}

TEST_F(CollectOverPty, UnderTheJournalEveryLineHasItsPriorityAndProgressIsNotPiledUp) {
  auto logger = Serve(22, 2000);
  // push has no server to go to, so it gives the run a warning line beside the normal ones.
  const std::string profile = Profile(R"(actions = ["stats", "push"])");
  // Standard error is the journal's stream when JOURNAL_STREAM names its
  // device and inode; the run's redirection keeps the file's inode.
  const auto err = folder / "cli.err";
  // The file has to exist before stat can give its device and inode.
  WriteFile(err, "");
  struct stat status {};
  ASSERT_EQ(::stat(err.c_str(), &status), 0);
  environment.Set("JOURNAL_STREAM", std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino));
  const auto run = Run({"collect", "--port", logger->Port(), "--profile", profile});
  ASSERT_EQ(run.status, 0) << run.err;
  // A carriage return would mean that progress was drawn over itself, as on a terminal, which a
  // journal cannot show.
  EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
  std::size_t lines = 0;
  // If the last line has no newline, `end` is npos: substr then takes the rest, and `at` is set to
  // the size, which ends the loop.
  for (std::size_t at = 0; at < run.err.size(); ++lines) {
    const std::size_t end = run.err.find('\n', at);
    const std::string line = run.err.substr(at, end - at);
    // These are the syslog levels the journal reads from the start of a line: 6 for information, 4
    // for a warning, 3 for an error.
    EXPECT_TRUE(line.starts_with("<6>") || line.starts_with("<4>") || line.starts_with("<3>")) << line;
    // Progress reports run together without newlines would make one very long line, which this
    // bound catches.
    EXPECT_LT(line.size(), 400u) << line;
    at = end == std::string::npos ? run.err.size() : end + 1;
  }
  EXPECT_GT(lines, 2u) << run.err;
  EXPECT_NE(run.err.find("<6>stats: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("<4>push failed: "), std::string::npos) << run.err;
}

TEST_F(CollectOverPty, ASecondCollectOfTheSamePortIsRefusedAndTheFirstSavesWhole) {
  // The download must still be running when the second collect starts 1.5 seconds later. With too
  // few readings the port would be free again and nothing would be refused.
  auto logger = Serve(22, 20000);
  const std::string profile = Profile(R"(actions = ["restart-logging"])");
  CliRun first;
  // The thread writes `first`, which must not be read before the join. No ASSERT may stand in
  // between either: returning with the thread still joinable would end the whole program.
  std::thread running([&] { first = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"}); });
  // The first holds the port for its whole download.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // The second run gets its own settings and data folder, so the port is all that the two share,
  // and a record saved by the second would be seen.
  const auto other = folder / "other";
  std::filesystem::create_directories(other);
  const CliRun second = RunCli(other, {"collect", "--port", logger->Port(), "--profile", profile, "--settings",
                                       (other / "tarvin.ini").string(), "--data-folder", other.string()});
  running.join();
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(json::parse(first.out)["readings"], 20000);
  EXPECT_EQ(second.status, 1) << second.err;
  EXPECT_NE(second.err.find("is in use by another program"), std::string::npos) << second.err;
  EXPECT_FALSE(std::filesystem::exists(other / "Logfiles"));
  // Exactly one delete, made by the first run after its record was saved.
  EXPECT_EQ(logger->Logger().GetMemory().deletes, 1);
}

TEST_F(CollectOverPty, NoRuleIsPrintedForAPortThatIsNoUsbAdapter) {
  auto logger = Serve(22, 0);
  const auto run = Run({"collect-rule", "--port", logger->Port()});
  EXPECT_EQ(run.status, 1);
  // Output meant to be saved as a rule file must stay empty when there is no rule; the reason goes
  // to standard error.
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find(logger->Port()), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tarvin::testing
