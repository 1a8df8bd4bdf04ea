// tarvin-cli download, realtime, delete and mode against a simulated logger
// served on a pseudo-terminal in this process, through the real serial port.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cli/RunCli.h"
#include "core/link/PseudoTerminal.h"
#include "sim/PtyLoggerServer.h"
#include "sim/SimConfig.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

namespace tarvin {
namespace {

// A logger holding demo readings, answering on a pseudo-terminal.
class ServedLogger {
 public:
  // Sets up configuration and readings before the serving thread starts, so the thread finds the
  // logger complete. If the pseudo-terminal cannot be opened, no server and no thread exist;
  // Port() is then empty and the destructor has nothing to stop.
  ServedLogger(std::uint8_t type, std::size_t readings) : logger_(Model(type)) {
    auto config = std::make_shared<SimConfig>();
    config->sampling = 1;
    ServeConfiguration(logger_, config);
    auto stored = std::make_shared<SimReadings>();
    FillDemoReadings(*stored, readings);
    ServeReadings(logger_, stored, ReadingsModelOf(logger_));
    std::string error;
    if (!pty_.Open(error)) return;
    server_ = std::make_unique<PtyLoggerServer>(logger_, pty_.Master());
    serving_ = std::thread([this] {
      std::string ignored;
      server_->Run(ignored);
    });
  }
  ~ServedLogger() {
    if (!server_) return;
    // Stop has to come before join, which waits for Run to return. A std::thread destroyed while
    // still joinable would end the process.
    server_->Stop();
    serving_.join();
  }
  std::string Port() const { return server_ ? pty_.SlavePath() : std::string(); }
  // Read once the command that used the logger has ended.
  const SimulatedLogger::Memory& Memory() const { return logger_.GetMemory(); }

 private:
  static SimulatedLogger::Model Model(std::uint8_t type) {
    SimulatedLogger::Model model;
    model.deviceType = type;
    model.serial = "CLI0000001";
    return model;
  }

  SimulatedLogger logger_;
  PseudoTerminal pty_;
  // Declared after the logger and the terminal it works on, so it is destroyed before them.
  std::unique_ptr<PtyLoggerServer> server_;
  std::thread serving_;
};

class OperationCommandsOverPty : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs running side by side out of each other's
    // folders.
    folder = std::filesystem::temp_directory_path() /
             ("tarvin-ops-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  testing::CliRun Run(std::vector<std::string> args) {
    // Settings and data go into the test's own folder, so a run neither reads nor changes those of
    // the user.
    args.insert(args.end(), {"--settings", (folder / "tarvin.ini").string(), "--data-folder", folder.string()});
    return testing::RunCli(folder, args);
  }

  std::filesystem::path folder;
};

TEST_F(OperationCommandsOverPty, DownloadSavesUnderTheStandardName) {
  ServedLogger logger(51, 1000);
  ASSERT_FALSE(logger.Port().empty());
  const auto run = Run({"download", "--port", logger.Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Parsing the whole of standard output also proves that nothing but JSON was printed there; the
  // progress text is looked for in run.err.
  const auto out = nlohmann::json::parse(run.out);
  EXPECT_EQ(out["readings"], 1000);
  const std::string path = out["path"];
  // The name is the serial number set in Model(), then a date and a time to the minute.
  EXPECT_EQ(std::filesystem::path(path).filename(), "CLI0000001_20240306_0039.trvd");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_NE(run.err.find("Success."), std::string::npos);
}

TEST_F(OperationCommandsOverPty, DownloadOfALoggerWithoutLogsSavesNothing) {
  ServedLogger logger(74, 0);
  const auto run = Run({"download", "--port", logger.Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["readings"], 0);
  // An empty logger counts as success, and not even the folder for saved files is created.
  EXPECT_FALSE(std::filesystem::exists(folder / "Logfiles"));
}

TEST_F(OperationCommandsOverPty, RealtimeSamplesThenSaves) {
  ServedLogger logger(51, 0);
  const auto run = Run({"realtime", "--port", logger.Port(), "--samples", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("2 samples"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(".trvd"), std::string::npos) << run.out;
}

TEST_F(OperationCommandsOverPty, DeleteNeedsYesAndExitsZeroOnlyWhenConfirmed) {
  ServedLogger logger(51, 10);
  // Without --yes the command exits with 1. The count of exactly one deletion at the end shows
  // that this first run left the logger's readings alone.
  EXPECT_EQ(Run({"delete", "--port", logger.Port()}).status, 1);
  const auto run = Run({"delete", "--port", logger.Port(), "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(logger.Memory().deletes, 1);
}

TEST_F(OperationCommandsOverPty, ModeSwitchesALarchLogger) {
  ServedLogger logger(74, 0);
  ASSERT_EQ(Run({"mode", "log", "--port", logger.Port()}).status, 0);
  EXPECT_EQ(logger.Memory().mode, 1);
  // The same logger accepts "log" but not "sleep", so the command must report failure through its
  // exit status.
  EXPECT_NE(Run({"mode", "sleep", "--port", logger.Port()}).status, 0);
}

TEST_F(OperationCommandsOverPty, FactoryResetRefusesOtherTypes) {
  ServedLogger logger(74, 0);
  EXPECT_EQ(Run({"factory-reset", "--port", logger.Port(), "--yes"}).status, 1);
  // The exit status alone would not show whether the reset was sent, so the logger's own counter
  // is checked too.
  EXPECT_EQ(logger.Memory().factoryResets, 0);
}

}  // namespace
}  // namespace tarvin
