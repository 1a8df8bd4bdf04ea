// A packet download through the real serial code: the simulated logger
// serves its readings on a pseudo-terminal, CSerialPort reads them.
#include <chrono>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "core/link/CSerialPort.h"
#include "core/link/PseudoTerminal.h"
#include "core/operations/OperationHooks.h"
#include "core/session/Engine.h"
#include "core/operations/SimDecoding.h"
#include "core/settings/TempFolder.h"
#include "sim/EngineOnReaderThread.h"
#include "sim/PtyLoggerServer.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

namespace tarvin {
namespace {

TEST(DownloadOverPty, PacketsArriveThroughTheSerialPortAndAreSaved) {
  PseudoTerminal pty;
  std::string error;
  ASSERT_TRUE(pty.Open(error)) << error;
  SimulatedLogger::Model model;
  model.deviceType = 51;
  model.serial = "PTYWD00001";
  SimulatedLogger logger(model);
  auto readings = std::make_shared<SimReadings>();
  FillDemoReadings(*readings, 5000);
  ServeReadings(logger, readings, ReadingsModelOf(logger));
  PtyLoggerServer server(logger, pty.Master());
  std::thread serving([&] { server.Run(error); });

  TempFolder folder;
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = folder.folderText();
  std::mutex lock;
  CSerialPort serial;
  LockingTransport transport(serial, lock);
  TimersThatNeverFire timers;
  DownloadWaitingHost host;
  SinglePortSource ports(pty.SlavePath());
  Engine engine(*state, transport, timers, host, ports);
  OperationHooks hooks;
  engine.SetDownloadHooks(&hooks);
  const bool connected = ConnectUnderLock(engine, lock, std::chrono::seconds(5));
  if (connected) {
    {
      std::lock_guard guard(lock);
      EXPECT_TRUE(hooks.Download().Start(engine));
    }
    EXPECT_EQ(host.WaitFinished(std::chrono::seconds(60)), "\r\nSuccess.");
  }
  serial.ClosePort();
  server.Stop();
  serving.join();
  ASSERT_TRUE(connected);
  ASSERT_EQ(state->ReadingCount, 5000);
  EXPECT_EQ(StampText(*state, 0), "20240305080000");
  EXPECT_NEAR(state->ReadingValues[0][0], 21.0f, 1e-5f);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Logfiles" / "PTYWD00001_20240308_1919.trvd"));
}

}  // namespace
}  // namespace tarvin
