// A packet download through the real serial code: the simulated logger
// serves its readings on a pseudo-terminal, CSerialPort reads them.
#include <chrono>
#include <mutex>

#include <gtest/gtest.h>

#include "core/operations/SimDecoding.h"
#include "support/EngineOnReaderThread.h"
#include "sim/ServedLogger.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "support/TempFolder.h"

namespace tarvin {
namespace {

// The served logger and the engine meet only through the pseudo-terminal, so framing, timing and
// saving are tested together.
TEST(DownloadOverPty, PacketsArriveThroughTheSerialPortAndAreSaved) {
  SimulatedLogger::Model model;
  model.deviceType = 51;
  model.serial = "PTYWD00001";
  ServedLogger logger(model, [](SimulatedLogger& served) {
    auto readings = std::make_shared<SimReadings>();
    FillDemoReadings(*readings, 5000);
    ServeReadings(served, readings, ReadingsModelOf(served));
  });
  ASSERT_FALSE(logger.Port().empty());
  TempFolder folder;
  EngineOnPort rig(logger.Port(), folder.folderText());
  ASSERT_TRUE(rig.Connect(std::chrono::seconds(5)));
  {
    // The engine is shared with the reader's thread, so the download is started under the lock.
    // The guard ends before the wait, or the replies could not be handled.
    std::lock_guard guard(rig.lock);
    EXPECT_TRUE(rig.hooks.Download().Start(rig.engine));
  }
  EXPECT_EQ(rig.host.WaitFinished(std::chrono::seconds(60)), "\r\nSuccess.");
  // With the port closed, the state can be read below without the lock.
  rig.serial.ClosePort();
  const LoggerState& state = *rig.state;
  ASSERT_EQ(state.ReadingCount, 5000);
  EXPECT_EQ(StampText(state, 0), "20240305080000");
  EXPECT_NEAR(state.ReadingValues[0][0], 21.0f, 1e-5f);
  // The name ends in 8 March, 19:19, which is 4999 minutes after the first reading.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Logfiles" / "PTYWD00001_20240308_1919.trvd"));
}

}  // namespace
}  // namespace tarvin
