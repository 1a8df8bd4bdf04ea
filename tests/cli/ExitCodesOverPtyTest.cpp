// tarvin-cli's exit status as a script sees it: 0 done and confirmed, 2 saved
// but incomplete, 1 failed; against simulated loggers on a pseudo-terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "support/CliTest.h"

namespace tarvin {
namespace {

// Subtracted from a frame's size to reach its check byte, which leaves four bytes behind it.
constexpr std::size_t CheckByteFromEnd = 5;

// The serial has ten characters. Serve copies it into a fixed-size serial, so it must not be
// shorter than that array.
SimulatedLogger::Model Model(std::uint8_t type, std::size_t identLength = 22) {
  SimulatedLogger::Model model;
  model.deviceType = type;
  model.identLength = identLength;
  model.serial = "EXIT000001";
  return model;
}

// A logger holding `count` demo readings; `alter` changes its download answer.
std::unique_ptr<ServedLogger> Serve(SimulatedLogger::Model model, std::size_t count,
                                    std::function<void(SimFrames&)> alter = {}, SimPieces pieces = {}) {
  return std::make_unique<ServedLogger>(
      model,
      [count, alter](SimulatedLogger& logger) {
        ServeConfiguration(logger, std::make_shared<SimConfig>());
        // Shared by the normal responders and the altered one below, which therefore answer from
        // the same readings.
        auto stored = std::make_shared<SimReadings>();
        FillDemoReadings(*stored, count);
        // Short packets carry a check byte (long ones pass unchecked).
        stored->recordsPerPacket = 5;
        ServeReadings(logger, stored, ReadingsModelOf(logger));
        // Without an alteration the responders set by ServeReadings stay as they are.
        if (!alter) return;
        // Set after ServeReadings, so this answer to 'W' takes the place of the normal one. It
        // builds the genuine frames first and then lets `alter` damage them.
        logger.SetResponder('W', [stored, alter](SimulatedLogger& self, const SimRequest&) {
          SimSerial serial;
          std::copy_n(self.GetModel().serial.begin(), serial.size(), serial.begin());
          SimFrames frames = *stored->Answer(ReadingsModelOf(self), serial, 'W', {});
          alter(frames);
          return frames;
        });
      },
      pieces);
}

using ExitCodesOverPty = testing::CliTest;

TEST_F(ExitCodesOverPty, AnIncompleteDownloadIsSavedAndExitsTwo) {
  // Twenty readings at five per packet make four packets. Flipping one bit of a single check byte
  // loses one packet, so 15 readings are left.
  auto logger = Serve(Model(51), 20, [](SimFrames& frames) { frames[1][frames[1].size() - CheckByteFromEnd] ^= 1; });
  ASSERT_FALSE(logger->Port().empty());
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  EXPECT_EQ(run.status, 2) << run.err;
  const auto out = nlohmann::json::parse(run.out);
  // The readings that did arrive are saved and counted, yet the result is marked incomplete.
  EXPECT_EQ(out["readings"], 15);
  EXPECT_EQ(out["complete"], false);
  EXPECT_TRUE(std::filesystem::exists(out["path"].get<std::string>()));
  // Over a real line the damaged packet may take the next one with it; either
  // way one packet of four is named as missing.
  EXPECT_NE(run.err.find(" of 4 was not received: 5 readings are missing."), std::string::npos) << run.err;
  // A partial download must not also claim success.
  EXPECT_EQ(run.err.find("Success."), std::string::npos) << run.err;
}

TEST_F(ExitCodesOverPty, AFailedSaveExitsOneWithTheReasonAndNoSuccess) {
  std::ofstream(folder / "plain") << "a file where the data folder should be";
  // The data folder is now a plain file, so the Logfiles folder cannot be created beneath it. The
  // download itself is sound, which leaves saving as the step that fails.
  data = folder / "plain";
  auto logger = Serve(Model(51), 100);
  const auto run = Run({"download", "--port", logger->Port()});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("Save Failed. File Path no found"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Logfiles: Not a directory."), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Success."), std::string::npos) << run.err;
}

TEST_F(ExitCodesOverPty, AStreamWrittenOneByteAtATimeArrivesWhole) {
  // Pieces of one byte, not random: the reader must put packets together across many short reads
  // and still find all 300.
  auto logger = Serve(Model(74, 23), 300, {}, {1, false, 1});
  const auto run = Run({"download", "--port", logger->Port(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto out = nlohmann::json::parse(run.out);
  EXPECT_EQ(out["readings"], 300);
  EXPECT_EQ(out["complete"], true);
}

TEST_F(ExitCodesOverPty, IdentifyExitsOneWhenTheLoggerDoesNotConfirm) {
  SimulatedLogger::Model refusing = Model(74, 23);
  // Makes the logger's identification reply carry a code that the identify command does not accept
  // as confirmation.
  refusing.identCode = 'S';
  auto logger = Serve(refusing, 0);
  const auto run = Run({"identify", "--port", logger->Port()});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.err.find("The logger did not confirm its identity."), std::string::npos) << run.err;
  // Standard output stays empty, so a script cannot mistake a refused identity for a result.
  EXPECT_TRUE(run.out.empty()) << run.out;
}

}  // namespace
}  // namespace tarvin
