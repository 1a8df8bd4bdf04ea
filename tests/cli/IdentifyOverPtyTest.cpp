// The whole serial path as a user runs it: tarvin-sim serves a logger on a
// pseudo-terminal and tarvin-cli identifies it through the real serial port.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/link/CSerialPort.h"
#include "support/CliTest.h"
#include "support/SimulatorProgram.h"

namespace tarvin {
namespace {

using Simulator = testing::SimulatorProgram;

// Runs the identify command against a simulator in a separate process. Each test keeps its
// Simulator as a local variable, because the port has to be served for as long as the command
// runs.
class IdentifyOverPty : public testing::CliTest {
 protected:
  // Passes no speed, so finding the one the logger answers at is left to the program.
  testing::CliRun Identify(const std::string& port) const { return Run({"identify", "--port", port, "--json"}); }
};

TEST_F(IdentifyOverPty, IdentifiesTheSimulatedLogger) {
  // The serial given here must come back unchanged. Family and channels are not given: they have
  // to follow from the device type and what the logger answers.
  Simulator sim({"--type", "64", "--ident-length", "22", "--serial", "TV12345678"});
  ASSERT_FALSE(sim.Port().empty());
  const auto run = Identify(sim.Port());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto id = nlohmann::json::parse(run.out);
  EXPECT_EQ(id["port"], sim.Port());
  EXPECT_EQ(id["baud"], 19200);
  EXPECT_EQ(id["serial"], "TV12345678");
  EXPECT_EQ(id["device_type"], 64);
  EXPECT_EQ(id["family"], 19);
  EXPECT_EQ(id["family_name"], "Gas");
  EXPECT_EQ(id["ident_length"], 22);
  EXPECT_EQ(id["channel_count"], 3);
  // Stops the test when the size differs, since indexing a const JSON array past its end is
  // undefined.
  ASSERT_EQ(id["channels"].size(), 3u);
  EXPECT_EQ(id["channels"][0]["kind"], 2);
  EXPECT_EQ(id["channels"][0]["decimals"], 0);
  EXPECT_EQ(id["channels"][1]["kind"], 0);
  EXPECT_EQ(id["channels"][2]["kind"], 1);
}

TEST_F(IdentifyOverPty, MovesOnToTheSpeedTheLoggerAnswersAt) {
  // With the same Identify() call the first test ends at 19200; here the simulator is set to
  // 38400, so an answer depends on trying a further speed.
  Simulator sim({"--type", "1", "--ident-length", "51", "--serial", "SP00000042", "--baud", "38400"});
  ASSERT_FALSE(sim.Port().empty());
  const auto run = Identify(sim.Port());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto id = nlohmann::json::parse(run.out);
  EXPECT_EQ(id["baud"], 38400);
  EXPECT_EQ(id["family_name"], "Spruce");
  EXPECT_EQ(id["serial"], "SP00000042");
}

TEST_F(IdentifyOverPty, APortHeldByAnotherProgramIsReportedBusy) {
  Simulator sim({"--type", "64", "--ident-length", "22"});
  ASSERT_FALSE(sim.Port().empty());
  // Opened in the test process and kept until the end of the test, so the port is held while the
  // program tries it. The simulator is still serving, which sets this case apart from a vanished
  // port.
  CSerialPort holder;
  ASSERT_TRUE(holder.OpenPort(sim.Port(), 19200));
  const auto run = Identify(sim.Port());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("can not be opened"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("in use by another program"), std::string::npos) << run.err;
}

TEST_F(IdentifyOverPty, AVanishedSimulatorLeavesAPortThatCanNotBeOpened) {
  Simulator sim({"--type", "64", "--ident-length", "22"});
  ASSERT_FALSE(sim.Port().empty());
  // Copied while the simulator runs, as the path is needed after Stop().
  const std::string port = sim.Port();
  sim.Stop();
  const auto run = Identify(port);
  // Tests running beside this one open pseudo-terminals too, and one may be
  // given the number just freed; then there is nothing vanished to test.
  if (run.err.find("can not be opened") == std::string::npos && std::filesystem::exists(port)) {
    GTEST_SKIP() << "another process took " << port << " meanwhile";
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("can not be opened"), std::string::npos) << run.err;
}

TEST_F(IdentifyOverPty, PortsListsWhatConnectWouldTryWithItsKind) {
  // A pseudo-terminal is no candidate: only devices with a serial driver are listed.
  Simulator sim({"--type", "64", "--ident-length", "22"});
  const auto run = testing::RunCli(folder, {"ports", "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto ports = nlohmann::json::parse(run.out);
  ASSERT_TRUE(ports.is_array());
  // A machine without serial devices gives an empty array, and the loop then checks nothing; the
  // test passes there too.
  for (const auto& port : ports) {
    EXPECT_NE(port["port"], sim.Port());
    EXPECT_TRUE(port["port"].get<std::string>().starts_with("/dev/")) << port;
    const std::string kind = port["kind"];
    // These four names are the full set accepted, so a new kind in the program has to be added
    // here.
    EXPECT_TRUE(kind == "USBSER" || kind == "VCP" || kind == "Serial" || kind == "ProlificSerial") << kind;
    EXPECT_TRUE(port.contains("driver"));
  }
}

}  // namespace
}  // namespace tarvin
