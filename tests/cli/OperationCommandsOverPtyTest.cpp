// tarvin-cli download, realtime, delete and mode against a simulated logger
// served on a pseudo-terminal in this process, through the real serial port.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "support/CliTest.h"
#include "support/HandWrittenRecords.h"
#include "support/MosquittoBroker.h"

namespace tarvin {
namespace {

// A logger holding demo readings, answering on a pseudo-terminal; it
// refuses what it acknowledges when `ackStatus` is not 1. Its configuration
// block has `configLength` bytes (0: the family's usual).
std::unique_ptr<ServedLogger> Serve(std::uint8_t type, std::size_t readings, std::uint8_t ackStatus = 1,
                                    std::size_t identLength = 22, std::size_t configLength = 0) {
  // The model fixes who the logger says it is; the function passed along adds what it holds. That
  // function captures its values by copy, so it does not depend on Serve's parameters still
  // existing when it runs.
  SimulatedLogger::Model model;
  model.deviceType = type;
  model.identLength = identLength;
  model.serial = "CLI0000001";
  return std::make_unique<ServedLogger>(model, [readings, ackStatus, configLength](SimulatedLogger& logger) {
    auto config = std::make_shared<SimConfig>();
    config->sampling = 1;
    // One value for each channel: channel 1 runs from -5 to 30 and channel 2 from 20 to 80. The
    // metadata test below expects exactly these pairs from the downloaded file.
    config->high = {30, 80};
    config->low = {-5, 20};
    config->replyLength = configLength;
    ServeConfiguration(logger, config);
    auto stored = std::make_shared<SimReadings>();
    // A count of 0 gives a logger without stored readings, which the realtime, mode and refusal
    // tests use.
    FillDemoReadings(*stored, readings);
    ServeReadings(logger, stored, ReadingsModelOf(logger));
    logger.SetAckStatus(ackStatus);
  });
}

class OperationCommandsOverPty : public testing::CliTest {
 protected:
  // The source of each download the data folder's archive lists.
  std::vector<std::string> ArchivedSources() {
    // Reads the archive through the program itself, so a test sees what a user would. The function
    // returns a value, which rules out ASSERT; after a failed run the parse throws on output that
    // is not JSON, and the test fails there.
    const auto run = Run({"archive", "list", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    const nlohmann::json list = nlohmann::json::parse(run.out);
    std::vector<std::string> sources;
    for (const auto& d : list["downloads"]) sources.push_back(d["source"]);
    return sources;
  }
};

TEST_F(OperationCommandsOverPty, DownloadSavesUnderTheStandardName) {
  auto logger = Serve(51, 1000);
  ASSERT_FALSE(logger->Port().empty());
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto out = nlohmann::json::parse(run.out);
  EXPECT_EQ(out["readings"], 1000);
  const std::string path = out["path"];
  // The name starts with the serial set in Serve(); the date and time after it come from the demo
  // readings, so a change to those readings changes this name too.
  EXPECT_EQ(std::filesystem::path(path).filename(), "CLI0000001_20240306_0039.trvd");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_NE(run.err.find("Success."), std::string::npos);
  // One entry and no more: a download must be catalogued once, with its own source name.
  EXPECT_EQ(ArchivedSources(), std::vector<std::string>{"download"});
}

TEST_F(OperationCommandsOverPty, ADamagedArchiveDoesNotStopTheDownloadBeingSaved) {
  auto logger = Serve(51, 100);
  std::filesystem::create_directories(data);
  // Put in place before the run, so the program meets a file it cannot open as a database. The
  // download must still succeed, and the last check makes sure this file is not overwritten or
  // replaced.
  testing::WriteFile(data / "archive.sqlite", "not an archive at all");
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(nlohmann::json::parse(run.out)["path"].get<std::string>()));
  EXPECT_NE(run.err.find("is saved, but not catalogued in the archive"), std::string::npos) << run.err;
  EXPECT_EQ(testing::ReadFile(data / "archive.sqlite"), "not an archive at all");
}

TEST_F(OperationCommandsOverPty, DownloadedFileRemembersZoneProgramAndTheLimitsRead) {
  // Type 6 with a configuration block of 99 bytes; without the last argument the family's usual
  // length would be served.
  auto logger = Serve(6, 50, 1, 22, 99);  // the block that carries the limits
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string path = nlohmann::json::parse(run.out)["path"];
  const auto info = Run({"info", path, "--json"});
  ASSERT_EQ(info.status, 0) << info.err;
  const auto metadata = nlohmann::json::parse(info.out)["metadata"];
  ASSERT_TRUE(metadata.is_object()) << info.out;
  // Offset, zone and time depend on the machine and the moment of the run, so only their form is
  // checked. Device type and limits are fixed by Serve() and are compared exactly.
  EXPECT_TRUE(metadata["utc_offset_s"].is_number_integer());
  EXPECT_FALSE(metadata["zone"].get<std::string>().empty());
  EXPECT_EQ(metadata["downloaded_at"].get<std::string>().size(), 14u);
  // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
  // rest of the text open.
  EXPECT_EQ(metadata["program"].get<std::string>().rfind("Tarvin ", 0), 0u);
  EXPECT_EQ(metadata["device_type"], 6);
  // The limits set as high {30, 80} and low {-5, 20} come back regrouped by channel, with channels
  // counted from 1.
  EXPECT_EQ(metadata["limits"], nlohmann::json::parse(R"([{"channel":1,"low":-5.0,"high":30.0},
                                                            {"channel":2,"low":20.0,"high":80.0}])"));
}

TEST_F(OperationCommandsOverPty, RawDumpReplaysToTheSameReadingsAndACutOneToWhatItHolds) {
  auto logger = Serve(51, 1000);
  const auto dumpFile = folder / "download.trvraw";
  // The dump is written beside the normal download, which still saves its record; that record is
  // the reference for the replays below.
  const auto run = Run({"download", "--port", logger->Port(), "--json", "--raw-dump", dumpFile.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string original = nlohmann::json::parse(run.out)["path"];
  logger.reset();  // a replay needs no logger
  // Reads a record by its path, so it also works for the original after `data` has been pointed at
  // another folder.
  const auto readingsOf = [this](const std::string& path) {
    return nlohmann::json::parse(Run({"dump", path, "--json"}).out)["readings"];
  };

  // A new data folder gives the replay an archive of its own, so the list below holds only its
  // entry, and a record of the same name does not meet the original.
  data = folder / "replayed";
  const auto replay = Run({"replay", dumpFile.string(), "--json"});
  ASSERT_EQ(replay.status, 0) << replay.err;
  const std::string replayed = nlohmann::json::parse(replay.out)["path"];
  EXPECT_EQ(std::filesystem::path(replayed).filename(), std::filesystem::path(original).filename());
  EXPECT_EQ(readingsOf(replayed), readingsOf(original));
  EXPECT_EQ(ArchivedSources(), std::vector<std::string>{"replay"});

  // The same dump after an editor on another system: CR LF line ends and
  // capital hex digits.
  const std::string whole = testing::ReadFile(dumpFile);
  std::string edited;
  // Takes the dump apart at each LF and moves on to the character after it. Text after the last LF
  // would be dropped, so this relies on the dump ending with a line end.
  for (std::size_t at = 0, end; (end = whole.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = whole.substr(at, end - at);
    std::size_t hex = line.find(" tx ");
    if (hex == std::string::npos) hex = line.find(" rx ");
    if (hex != std::string::npos) {
      // The marker is four characters long with its spaces, so hex + 4 is the first digit. In "12
      // tx 0a" the marker starts at 2 and the change at 6, giving "12 tx 0A"; the marker itself
      // must stay in small letters. Lines without a marker only get the new line end.
      std::transform(line.begin() + static_cast<std::ptrdiff_t>(hex + 4), line.end(),
                     line.begin() + static_cast<std::ptrdiff_t>(hex + 4), [](char c) { return std::toupper(c); });
    }
    edited += line + "\r\n";
  }
  const auto editedFile = folder / "edited.trvraw";
  testing::WriteFile(editedFile, edited);
  data = folder / "edited";
  const auto fromEdited = Run({"replay", editedFile.string(), "--json"});
  ASSERT_EQ(fromEdited.status, 0) << fromEdited.err;
  EXPECT_EQ(readingsOf(nlohmann::json::parse(fromEdited.out)["path"]), readingsOf(original));

  // Cut in the middle of a line, as a dump mailed in part would be.
  const auto cutFile = folder / "cut.trvraw";
  // Half the bytes, wherever that falls, so the end line is missing for certain.
  testing::WriteFile(cutFile, whole.substr(0, whole.size() / 2));
  data = folder / "cut";
  const auto cut = Run({"replay", cutFile.string(), "--json"});
  // Status 2 stands for a result that is saved but incomplete. The path is still printed, and the
  // checks below read the record from it.
  EXPECT_EQ(cut.status, 2) << cut.err;
  EXPECT_NE(cut.err.find("The dump ends without its end line"), std::string::npos) << cut.err;
  EXPECT_NE(cut.err.find("The download is incomplete"), std::string::npos) << cut.err;
  const auto cutOut = nlohmann::json::parse(cut.out);
  // How many readings survive depends on where the cut falls, so only the range is checked: some,
  // but fewer than the 1000 served.
  EXPECT_GT(cutOut["readings"], 0);
  EXPECT_LT(cutOut["readings"], 1000);
  const auto kept = readingsOf(cutOut["path"]);
  const auto all = readingsOf(original);
  // Keeps the loop below within `all`. Comparing index by index then shows that the kept readings
  // are the beginning of the original ones, with none altered or skipped.
  ASSERT_LE(kept.size(), all.size());
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], all[i]) << i;

  // The original is a finished record, not a dump. That is a plain failure with status 1, unlike
  // the 2 for a dump cut short.
  const auto notADump = Run({"replay", original});
  EXPECT_EQ(notADump.status, 1);
  EXPECT_NE(notADump.err.find("not a raw dump"), std::string::npos) << notADump.err;
}

TEST_F(OperationCommandsOverPty, DownloadOfALoggerWithoutLogsSavesNothing) {
  auto logger = Serve(74, 0);
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  // An empty logger is not an error: the run succeeds and reports 0 readings.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["readings"], 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "Logfiles"));
}

TEST_F(OperationCommandsOverPty, RealtimeSamplesThenSaves) {
  // The logger starts without stored readings, so what is saved comes from the two live samples.
  auto logger = Serve(51, 0);
  const auto run = Run({"realtime", "--port", logger->Port(), "--samples", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("2 samples"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(".trvd"), std::string::npos) << run.out;
  EXPECT_EQ(ArchivedSources(), std::vector<std::string>{"realtime"});
}

TEST_F(OperationCommandsOverPty, DeleteNeedsYesAndExitsZeroOnlyWhenConfirmed) {
  auto logger = Serve(51, 10);
  // Without --yes the command must fail before it reaches the logger. The count of 1 at the end
  // covers this too: had this run deleted anything, it would be 2.
  EXPECT_EQ(Run({"delete", "--port", logger->Port()}).status, 1);
  const auto run = Run({"delete", "--port", logger->Port(), "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(logger->Logger().GetMemory().deletes, 1);
}

TEST_F(OperationCommandsOverPty, RefusedDeleteAndFactoryResetExitOne) {
  // Two device types, each refusing through an ackStatus of 0. The cast to int in the message is
  // needed because a std::uint8_t would be printed as a character.
  for (const std::uint8_t type : {51, 39}) {
    auto logger = Serve(type, 0, 0);
    const auto run = Run({"delete", "--port", logger->Port(), "--yes"});
    EXPECT_EQ(run.status, 1) << int(type) << run.err;
  }
  // The same type and identification length are served twice, differing only in ackStatus, so the
  // different outcome comes from the logger's answer alone.
  auto refusing = Serve(107, 0, 0, 23);
  auto run = Run({"factory-reset", "--port", refusing->Port(), "--yes"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("Communication errorr, code 09."), std::string::npos) << run.err;
  auto accepting = Serve(107, 0, 1, 23);
  run = Run({"factory-reset", "--port", accepting->Port(), "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Successfully restore factory setting."), std::string::npos) << run.err;
}

TEST_F(OperationCommandsOverPty, ModeSwitchesALarchLogger) {
  auto logger = Serve(74, 0);
  ASSERT_EQ(Run({"mode", "log", "--port", logger->Port()}).status, 0);
  // Looks into the simulated logger's memory, so the exit status alone is not taken as proof that
  // the mode changed.
  EXPECT_EQ(logger->Logger().GetMemory().mode, 1);
  // This type takes log but not sleep, so the command has to report failure even though the logger
  // answers.
  EXPECT_NE(Run({"mode", "sleep", "--port", logger->Port()}).status, 0);
}

TEST_F(OperationCommandsOverPty, FactoryResetRefusesOtherTypes) {
  auto logger = Serve(74, 0);
  EXPECT_EQ(Run({"factory-reset", "--port", logger->Port(), "--yes"}).status, 1);
  // --yes was given, so the refusal rests on the type; the counter shows that no reset was carried
  // out.
  EXPECT_EQ(logger->Logger().GetMemory().factoryResets, 0);
}

// realtime --mqtt: the samples on a Mosquitto broker the test starts, read
// back with mosquitto_sub.
class RealtimeOverMqtt : public OperationCommandsOverPty {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests below need not check for the
    // broker again.
    if (!testing::MosquittoBroker::Installed()) GTEST_SKIP() << testing::MosquittoBroker::MissingText();
  }
  // The retained messages under `filter`, by topic.
  static std::map<std::string, testing::MqttMessage> Retained(const testing::MosquittoBroker& broker,
                                                              const std::string& options = "") {
    std::map<std::string, testing::MqttMessage> byTopic;
    // "#" matches all topics except those starting with "$", so the broker's own status topics
    // stay out. --retained-only drops live messages; what is left is what a subscriber arriving
    // after the run would find.
    for (auto& message : broker.Receive("#", 100, 1, "--retained-only " + options)) {
      // The broker keeps one retained message for a topic, so using the topic as key loses
      // nothing.
      byTopic[message.topic] = message;
    }
    return byTopic;
  }
};

TEST_F(RealtimeOverMqtt, PublishesRetainedStatesWithDiscoveryAndAvailability) {
  testing::MosquittoBroker broker;
  ASSERT_TRUE(broker.Start());
  auto logger = Serve(6, 0);  // its first channel is a temperature
  // The prefix applies to state and availability topics; the discovery messages are still expected
  // under homeassistant/, where Home Assistant looks by default.
  const auto run = Run({"realtime", "--port", logger->Port(), "--samples", "2", "--mqtt", broker.Url(),
                        "--topic-prefix", "site1/tarvin"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(".trvd"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("MQTT"), std::string::npos) << run.err;

  const auto retained = Retained(broker);
  // Ends the test if the topic is missing, as at() in the next step would throw.
  ASSERT_TRUE(retained.contains("homeassistant/sensor/tarvin_CLI0000001_1/config")) << retained.size();
  auto config = nlohmann::json::parse(retained.at("homeassistant/sensor/tarvin_CLI0000001_1/config").payload);
  // Made of the prefix tarvin, the serial and the channel number, and the same as the middle part
  // of the discovery topic.
  EXPECT_EQ(config["unique_id"], "tarvin_CLI0000001_1");
  EXPECT_EQ(config["state_topic"], "site1/tarvin/CLI0000001/1/state");
  EXPECT_EQ(config["availability_topic"], "site1/tarvin/CLI0000001/availability");
  EXPECT_EQ(config["state_class"], "measurement");
  EXPECT_EQ(config["device_class"], "temperature");
  EXPECT_EQ(config["unit_of_measurement"], "°C");
  // Picks the field "value" out of the state message, so this name and the key read from `state`
  // below have to change together.
  EXPECT_EQ(config["value_template"], "{{ value_json.value }}");
  EXPECT_EQ(config["device"]["identifiers"][0], "tarvin_CLI0000001");
  EXPECT_EQ(config["device"]["serial_number"], "CLI0000001");

  ASSERT_TRUE(retained.contains("site1/tarvin/CLI0000001/1/state"));
  auto state = nlohmann::json::parse(retained.at("site1/tarvin/CLI0000001/1/state").payload);
  EXPECT_TRUE(state["value"].is_number()) << state;
  EXPECT_EQ(state["unit"], "°C");
  const std::string ts = state["ts"];
  // A UTC time to the second has 20 characters, as in 2024-03-05T14:07:00Z; fractions of a second
  // or a numeric offset would fail here.
  EXPECT_EQ(ts.size(), 20u) << ts;
  EXPECT_EQ(ts.back(), 'Z') << ts;
  // Every channel the logger has, each with its discovery message.
  int states = 0;
  for (const auto& [topic, message] : retained) {
    if (topic.ends_with("/state")) {
      ++states;
      // The channel number is the one character after the 24 of "site1/tarvin/CLI0000001/", so
      // ".../1/state" gives "1". This holds for channels 1 to 9; a two-digit number would be cut
      // to its first digit.
      EXPECT_TRUE(retained.contains("homeassistant/sensor/tarvin_CLI0000001_" +
                                    topic.substr(std::string("site1/tarvin/CLI0000001/").size(), 1) + "/config"))
          << topic;
    }
  }
  EXPECT_GE(states, 1);
  // The run ended cleanly: the logger shows as offline.
  ASSERT_TRUE(retained.contains("site1/tarvin/CLI0000001/availability"));
  // The message is retained, so a subscriber that connects after the run still learns that the
  // logger is gone.
  EXPECT_EQ(retained.at("site1/tarvin/CLI0000001/availability").payload, "offline");
}

TEST_F(RealtimeOverMqtt, ABrokerAwayAtTheStartSaysSoOnceAndGetsTheStateWhenItComes) {
  // Only constructed here, not started; its port and URL are already usable, so the program can be
  // pointed at a broker that does not answer yet.
  testing::MosquittoBroker broker;
  auto logger = Serve(51, 0);
  // The broker starts while the run samples.
  std::thread late([&broker] {
    // Long enough for the first attempt to fail. The four samples in turn have to last beyond this
    // delay, or the run would end before there is a broker to publish to.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    (void)broker.Start();
  });
  const auto run = Run({"realtime", "--port", logger->Port(), "--samples", "4", "--mqtt", broker.Url()});
  // Stands before the first ASSERT: a failed one returns from the test, and destroying a thread
  // that was not joined ends the whole test program.
  late.join();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("4 samples"), std::string::npos) << run.out;
  const std::string away = "The MQTT broker 127.0.0.1:" + std::to_string(broker.Port()) + " cannot be reached";
  const std::size_t said = run.err.find(away);
  ASSERT_NE(said, std::string::npos) << run.err;
  // Searches again from just behind the start of the first match; a second one would mean the
  // notice is repeated with each attempt.
  EXPECT_EQ(run.err.find(away, said + 1), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Sampling and saving go on."), std::string::npos) << run.err;
  EXPECT_EQ(ArchivedSources(), std::vector<std::string>{"realtime"});
  // Read after the run has ended, so the state must have been published once the broker came up,
  // not merely lost with the early samples.
  const auto retained = Retained(broker);
  EXPECT_TRUE(retained.contains("tarvin/CLI0000001/1/state")) << run.err;
  EXPECT_TRUE(retained.contains("homeassistant/sensor/tarvin_CLI0000001_1/config"));
}

TEST_F(RealtimeOverMqtt, OverTlsOnlyWithTheAuthorityOfTheBrokersCertificate) {
  if (!testing::TestCertificates::Installed()) GTEST_SKIP() << testing::TestCertificates::MissingText();
  const testing::TestCertificates certificates;
  // A second authority made in the same way but unrelated to the broker, so its certificate is
  // well formed and still the wrong one.
  const testing::TestCertificates stranger;
  ASSERT_TRUE(certificates.Made() && stranger.Made());
  // Anonymous users are allowed, so the certificate alone decides. The broker is given a pointer,
  // and as `certificates` is declared earlier it is also destroyed later.
  testing::MosquittoBroker broker("allow_anonymous true\n", &certificates);
  ASSERT_TRUE(broker.Start());
  // Ends inside the parenthesis, because the detailed reason after it may differ between an
  // unknown authority and the system's.
  const std::string failed = "The MQTT broker 127.0.0.1:" + std::to_string(broker.Port()) +
                             " fails the TLS handshake (certificate verify failed";
  struct Case {
    std::string authority;  // --mqtt-ca; none: the system's
    bool published;
  };
  // The refused first, so that what the broker holds is the trusted run's.
  for (const Case& c : {Case{stranger.Authority().string(), false}, Case{"", false},
                        Case{certificates.Authority().string(), true}}) {
    SCOPED_TRACE(c.authority);
    auto logger = Serve(51, 0);
    std::vector<std::string> args{"realtime", "--port", logger->Port(), "--samples", "2", "--mqtt", broker.Url()};
    // An empty authority leaves the option out altogether instead of passing an empty path.
    if (!c.authority.empty()) args.insert(args.end(), {"--mqtt-ca", c.authority});
    const auto run = Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // Sampling and saving went on, whatever the broker's certificate.
    EXPECT_NE(run.out.find(".trvd"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 samples"), std::string::npos) << run.out;
    const std::size_t said = run.err.find(failed);
    // The notice must appear in exactly the cases that publish nothing: the two refused ones have
    // it, the accepted one does not.
    EXPECT_EQ(said != std::string::npos, !c.published) << run.err;
    if (said != std::string::npos) {
      EXPECT_EQ(run.err.find(failed, said + 1), std::string::npos) << run.err;
    }
    // The broker did answer, so a failed handshake must not be reported as a broker that is away.
    EXPECT_EQ(run.err.find("cannot be reached"), std::string::npos) << run.err;
    EXPECT_EQ(Retained(broker).contains("tarvin/CLI0000001/1/state"), c.published);
  }
}

TEST_F(RealtimeOverMqtt, AUserWithAPasswordFile) {
  const std::string password = "Mq-pw-51c9";
  // PASSWORDS holds the place of a path inside the broker's own folder, which is known only once
  // the broker object exists. The real path is put in below.
  testing::MosquittoBroker broker("allow_anonymous false\npassword_file PASSWORDS\n");
  const auto passwords = broker.Folder() / "passwords";
  // Lets Mosquitto's own tool write the file, since the broker expects hashed passwords: -c
  // creates the file and -b takes the password from the command line. Its output is discarded, so
  // only the status tells of a failure.
  ASSERT_EQ(std::system(("mosquitto_passwd -b -c " + testing::Quoted(passwords.string()) + " station " + password +
                         " >/dev/null 2>&1").c_str()),
            0);
  {
    std::string conf = testing::ReadFile(broker.Folder() / "mosquitto.conf");
    // 9 is the length of "PASSWORDS". The search respects case, so it passes over the option name
    // password_file in front of it. This has to be done before Start(), when the broker reads its
    // configuration.
    conf.replace(conf.find("PASSWORDS"), 9, passwords.string());
    testing::WriteFile(broker.Folder() / "mosquitto.conf", conf);
  }
  ASSERT_TRUE(broker.Start());
  const auto good = folder / "good";
  const auto wrong = folder / "wrong";
  const auto open = folder / "open";
  testing::WriteFile(good, password + "\n");
  testing::WriteFile(wrong, "not-it\n");
  // Holds the right password, so when this file is refused the cause is its permissions and not
  // its contents.
  testing::WriteFile(open, password + "\n");
  // Replaces the whole mode, leaving read access for the owner only, whatever the umask gave the
  // new file.
  for (const auto& file : {good, wrong}) std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  std::filesystem::permissions(open, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);

  struct Case {
    std::filesystem::path file;
    int status;
    const char* said;  // on standard error
  };
  // A wrong password is the broker's refusal, and sampling goes on with status 0. A file others
  // may read is turned down by the program itself, and the command fails with 1.
  for (const Case& c : {Case{good, 0, ""}, Case{wrong, 0, "refused the connection"},
                        Case{open, 1, "may be read by others"}}) {
    SCOPED_TRACE(c.file.filename().string());
    auto logger = Serve(51, 0);
    const auto run = Run({"realtime", "--port", logger->Port(), "--samples", "1", "--mqtt", broker.Url(),
                          "--mqtt-user", "station", "--mqtt-password-file", c.file.string()});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    // The password must not show up in any output, not even in the messages about a refused
    // connection or file.
    EXPECT_EQ((run.out + run.err).find(password), std::string::npos);
  }
  // Anonymous access is off for subscribers too, so reading back needs the same user. The state
  // found here can only come from the run with the good file, as the other two did not get in.
  const auto retained = Retained(broker, "-u station -P " + password);
  EXPECT_TRUE(retained.contains("tarvin/CLI0000001/1/state")) << retained.size();
}

}  // namespace
}  // namespace tarvin
