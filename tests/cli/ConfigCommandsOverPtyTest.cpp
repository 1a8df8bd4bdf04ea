// tarvin-cli config show, config set and sync-time against simulated loggers
// on a pseudo-terminal, through the real serial port.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"
#include "support/CliTest.h"

namespace tarvin::testing {
namespace {

// The identification length is set along with the type, since both are part of how a simulated
// logger presents itself to the program.
SimulatedLogger::Model ModelOf(std::uint8_t type, std::size_t identLength) {
  SimulatedLogger::Model model;
  model.deviceType = type;
  model.identLength = identLength;
  model.serial = "CFG0000001";
  return model;
}

// Tests prepare `config` before serving and inspect it after the command. The served logger reads
// from and writes to that same object.
class ConfigCommandsOverPty : public CliTest {
 protected:
  // A logger of the given type whose configuration is `config`.
  std::unique_ptr<ServedLogger> Serve(std::uint8_t type, std::size_t identLength) {
    return std::make_unique<ServedLogger>(ModelOf(type, identLength),
                                          [this](SimulatedLogger& logger) { ServeConfiguration(logger, config); });
  }

  // Shared with the responders, so it stays valid after a test has dropped its logger.
  std::shared_ptr<SimConfig> config = std::make_shared<SimConfig>();
};

TEST_F(ConfigCommandsOverPty, ShowPrintsThePaneAsJson) {
  config->name = "Walk-in";
  config->sampling = 12;
  // Offsets are held in tenths: -15 is shown as -1.5 below.
  config->offsets = {-15};
  auto served = Serve(5, 22);
  const CliRun run = Run({"config", "show", "--port", served->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto pane = nlohmann::json::parse(run.out);
  EXPECT_EQ(pane["pane"], "Setup");
  ASSERT_EQ(pane["categories"].size(), 5u);
  EXPECT_EQ(pane["categories"][0]["name"], "A.System");
  // Items are found by position here, and the id check confirms that the position holds the one
  // meant.
  const auto& name = pane["categories"][0]["items"][0];
  EXPECT_EQ(name["id"], 106);
  EXPECT_EQ(name["caption"], "Name");
  EXPECT_EQ(name["value"], "Walk-in");
  EXPECT_EQ(name["read_only"], false);
  const auto& serial = pane["categories"][0]["items"][1];
  EXPECT_EQ(serial["value"], "CFG0000001");
  EXPECT_EQ(serial["read_only"], true);
  // Values are texts in the JSON, even where the logger holds a number.
  EXPECT_EQ(pane["categories"][1]["items"][0]["value"], "12");
  const auto& offsets = pane["categories"][4]["items"];
  EXPECT_EQ(offsets[0]["value"], "-1.5");
  EXPECT_EQ(offsets[3]["hidden"], true);  // three channels
}

TEST_F(ConfigCommandsOverPty, SetWritesTheEditsAndTheLoggerKeepsThem) {
  auto served = Serve(5, 22);
  const CliRun run = Run({"config", "set", "--port", served->Port(), "113=30", "114=600", "106=Dock", "--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Success!"), std::string::npos) << run.err;
  served.reset();
  // Three edits go out in a single write, so the logger does not pass through a half-changed
  // configuration.
  ASSERT_EQ(config->writes.size(), 1u);
  EXPECT_EQ(config->sampling, 30);
  EXPECT_EQ(config->logInterval, 600u);
  EXPECT_EQ(config->name, "Dock");
}

TEST_F(ConfigCommandsOverPty, RefusalsExitNonZeroAndWriteNothing) {
  auto served = Serve(5, 22);
  const std::string port = served->Port();
  // The cases fail at different stages. For item 113, 0 fits its byte but breaks the 1 to 240
  // rule, while 300 does not fit a byte at all. A read-only item, a hidden item and a missing
  // --yes also give 1; text that is not ID=VALUE gives 2.
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"113=0", "--yes"}, 1, "1. The refresh interval is invalid, and it must be in [1,240]."},
      {{"113=300", "--yes"}, 1, "\"Sampling Interval(s)\" takes a whole number from 0 to 255."},
      {{"109=1234567890", "--yes"}, 1, "Item 109 (SN ) is read-only."},
      {{"154=1.0", "--yes"}, 1, "Item 154 is not shown for this logger."},
      {{"113=30"}, 1, "Nothing was written (confirm with --yes)."},
      {{"abc", "--yes"}, 2, "is not ID=VALUE"},
  };
  // One logger serves all cases, so a write let through by any of them would show up in the final
  // check.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"config", "set", "--port", port};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  served.reset();
  // Checked on the simulator itself, because an error message alone would not prove that nothing
  // was sent.
  EXPECT_TRUE(config->writes.empty());
}

TEST_F(ConfigCommandsOverPty, RefusedWriteExitsNonZero) {
  // Status 0 makes the logger answer the write with a refusal. The edit itself is valid, so the
  // failure comes from that answer.
  config->writeStatus = 0;
  auto served = Serve(5, 22);
  const CliRun run = Run({"config", "set", "--port", served->Port(), "113=20", "--yes"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("ERROR004: Failed, please try again."), std::string::npos) << run.err;
}

TEST_F(ConfigCommandsOverPty, SyncTimeSetsTheClockOfLoggersThatTakeIt) {
  // Type 22 takes the clock as a command of its own. Type 5 gets the time with its configuration,
  // so the same command must end with 1 and say so.
  auto rowan = Serve(22, 22);
  const CliRun run = Run({"sync-time", "--port", rowan->Port()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Succeeded to setup logger time."), std::string::npos) << run.err;
  // The first logger is dropped before the second one is served.
  rowan.reset();

  auto willow = Serve(5, 22);
  const CliRun refused = Run({"sync-time", "--port", willow->Port()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("takes the PC's time with its configuration"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace tarvin::testing
