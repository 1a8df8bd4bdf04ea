// tarvin-cli download, realtime, delete and mode against a simulated logger
// served on a pseudo-terminal in this process, through the real serial port.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "support/CliTest.h"
#include "support/HandWrittenRecords.h"

namespace tarvin {
namespace {

// A logger holding demo readings, answering on a pseudo-terminal; it
// refuses what it acknowledges when `ackStatus` is not 1. Its configuration
// block has `configLength` bytes (0: the family's usual).
std::unique_ptr<ServedLogger> Serve(std::uint8_t type, std::size_t readings, std::uint8_t ackStatus = 1,
                                    std::size_t identLength = 22, std::size_t configLength = 0) {
  SimulatedLogger::Model model;
  model.deviceType = type;
  model.identLength = identLength;
  model.serial = "CLI0000001";
  return std::make_unique<ServedLogger>(model, [readings, ackStatus, configLength](SimulatedLogger& logger) {
    auto config = std::make_shared<SimConfig>();
    config->sampling = 1;
    config->high = {30, 80};
    config->low = {-5, 20};
    config->replyLength = configLength;
    ServeConfiguration(logger, config);
    auto stored = std::make_shared<SimReadings>();
    FillDemoReadings(*stored, readings);
    ServeReadings(logger, stored, ReadingsModelOf(logger));
    logger.SetAckStatus(ackStatus);
  });
}

class OperationCommandsOverPty : public testing::CliTest {
 protected:
  // The source of each download the data folder's archive lists.
  std::vector<std::string> ArchivedSources() {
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
  EXPECT_EQ(std::filesystem::path(path).filename(), "CLI0000001_20240306_0039.trvd");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_NE(run.err.find("Success."), std::string::npos);
  EXPECT_EQ(ArchivedSources(), std::vector<std::string>{"download"});
}

TEST_F(OperationCommandsOverPty, ADamagedArchiveDoesNotStopTheDownloadBeingSaved) {
  auto logger = Serve(51, 100);
  std::filesystem::create_directories(data);
  testing::WriteFile(data / "archive.sqlite", "not an archive at all");
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(nlohmann::json::parse(run.out)["path"].get<std::string>()));
  EXPECT_NE(run.err.find("is saved, but not catalogued in the archive"), std::string::npos) << run.err;
  EXPECT_EQ(testing::ReadFile(data / "archive.sqlite"), "not an archive at all");
}

TEST_F(OperationCommandsOverPty, DownloadedFileRemembersZoneProgramAndTheLimitsRead) {
  auto logger = Serve(6, 50, 1, 22, 99);  // the block that carries the limits
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string path = nlohmann::json::parse(run.out)["path"];
  const auto info = Run({"info", path, "--json"});
  ASSERT_EQ(info.status, 0) << info.err;
  const auto metadata = nlohmann::json::parse(info.out)["metadata"];
  ASSERT_TRUE(metadata.is_object()) << info.out;
  EXPECT_TRUE(metadata["utc_offset_s"].is_number_integer());
  EXPECT_FALSE(metadata["zone"].get<std::string>().empty());
  EXPECT_EQ(metadata["downloaded_at"].get<std::string>().size(), 14u);
  EXPECT_EQ(metadata["program"].get<std::string>().rfind("Tarvin ", 0), 0u);
  EXPECT_EQ(metadata["device_type"], 6);
  EXPECT_EQ(metadata["limits"], nlohmann::json::parse(R"([{"channel":1,"low":-5.0,"high":30.0},
                                                            {"channel":2,"low":20.0,"high":80.0}])"));
}

TEST_F(OperationCommandsOverPty, RawDumpReplaysToTheSameReadingsAndACutOneToWhatItHolds) {
  auto logger = Serve(51, 1000);
  const auto dumpFile = folder / "download.trvraw";
  const auto run = Run({"download", "--port", logger->Port(), "--json", "--raw-dump", dumpFile.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string original = nlohmann::json::parse(run.out)["path"];
  logger.reset();  // a replay needs no logger
  const auto readingsOf = [this](const std::string& path) {
    return nlohmann::json::parse(Run({"dump", path, "--json"}).out)["readings"];
  };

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
  for (std::size_t at = 0, end; (end = whole.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = whole.substr(at, end - at);
    std::size_t hex = line.find(" tx ");
    if (hex == std::string::npos) hex = line.find(" rx ");
    if (hex != std::string::npos) {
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
  testing::WriteFile(cutFile, whole.substr(0, whole.size() / 2));
  data = folder / "cut";
  const auto cut = Run({"replay", cutFile.string(), "--json"});
  EXPECT_EQ(cut.status, 2) << cut.err;
  EXPECT_NE(cut.err.find("The dump ends without its end line"), std::string::npos) << cut.err;
  EXPECT_NE(cut.err.find("The download is incomplete"), std::string::npos) << cut.err;
  const auto cutOut = nlohmann::json::parse(cut.out);
  EXPECT_GT(cutOut["readings"], 0);
  EXPECT_LT(cutOut["readings"], 1000);
  const auto kept = readingsOf(cutOut["path"]);
  const auto all = readingsOf(original);
  ASSERT_LE(kept.size(), all.size());
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], all[i]) << i;

  const auto notADump = Run({"replay", original});
  EXPECT_EQ(notADump.status, 1);
  EXPECT_NE(notADump.err.find("not a raw dump"), std::string::npos) << notADump.err;
}

TEST_F(OperationCommandsOverPty, DownloadOfALoggerWithoutLogsSavesNothing) {
  auto logger = Serve(74, 0);
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["readings"], 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "Logfiles"));
}

TEST_F(OperationCommandsOverPty, RealtimeSamplesThenSaves) {
  auto logger = Serve(51, 0);
  const auto run = Run({"realtime", "--port", logger->Port(), "--samples", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("2 samples"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(".trvd"), std::string::npos) << run.out;
  EXPECT_EQ(ArchivedSources(), std::vector<std::string>{"realtime"});
}

TEST_F(OperationCommandsOverPty, DeleteNeedsYesAndExitsZeroOnlyWhenConfirmed) {
  auto logger = Serve(51, 10);
  EXPECT_EQ(Run({"delete", "--port", logger->Port()}).status, 1);
  const auto run = Run({"delete", "--port", logger->Port(), "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(logger->Logger().GetMemory().deletes, 1);
}

TEST_F(OperationCommandsOverPty, RefusedDeleteAndFactoryResetExitOne) {
  for (const std::uint8_t type : {51, 39}) {
    auto logger = Serve(type, 0, 0);
    const auto run = Run({"delete", "--port", logger->Port(), "--yes"});
    EXPECT_EQ(run.status, 1) << int(type) << run.err;
  }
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
  EXPECT_EQ(logger->Logger().GetMemory().mode, 1);
  EXPECT_NE(Run({"mode", "sleep", "--port", logger->Port()}).status, 0);
}

TEST_F(OperationCommandsOverPty, FactoryResetRefusesOtherTypes) {
  auto logger = Serve(74, 0);
  EXPECT_EQ(Run({"factory-reset", "--port", logger->Port(), "--yes"}).status, 1);
  EXPECT_EQ(logger->Logger().GetMemory().factoryResets, 0);
}

}  // namespace
}  // namespace tarvin
