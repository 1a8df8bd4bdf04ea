// A download over a real serial line from tarvin-sim whose packets fail their
// check: a stream keeps the readings, names the packet in the file and exits
// 2; a packet download from firmware that always sends a wrong check byte on
// long frames asks once more, keeps the repeated packets and exits 0.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/CliTest.h"
#include "support/SimulatorProgram.h"

namespace tarvin::testing {
namespace {

using DownloadCheckOverPty = CliTest;

TEST_F(DownloadCheckOverPty, AFailedPacketIsNamedAndExitsTwoAWrongFirmwareCheckByteIsKept) {
  const struct {
    std::vector<std::string> sim;
    int status;
    const char* says;
    nlohmann::json failedPackets;
  } cases[] = {
      {{"--type", "74", "--ident-length", "23", "--damage-packet", "2"}, 2,
       "Packet 2 failed its check: its readings were kept but may be wrong.",
       nlohmann::json::array({2})},
      {{"--type", "64", "--ident-length", "22", "--wrong-long-check-bytes"}, 0, "Success.", nullptr},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.sim;
    args.insert(args.end(), {"--readings", "300"});
    SimulatorProgram sim(args);
    ASSERT_FALSE(sim.Port().empty());
    const CliRun run = Run({"download", "--port", sim.Port(), "--json"});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    const auto out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["readings"], 300);
    const CliRun info = Run({"info", out["path"].get<std::string>(), "--json"});
    ASSERT_EQ(info.status, 0) << info.err;
    const auto metadata = nlohmann::json::parse(info.out)["metadata"];
    EXPECT_EQ(metadata.contains("failed_packets") ? metadata["failed_packets"] : nlohmann::json(), c.failedPackets)
        << metadata;
  }
}

}  // namespace
}  // namespace tarvin::testing
