// A packet download through the real serial code: the simulated logger
// serves its readings on a pseudo-terminal, CSerialPort reads them.
#include <chrono>
#include <condition_variable>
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

class WaitingHost : public Host {
 public:
  void UpdateDownloadDialog(const std::string& text, bool finished) override {
    std::lock_guard guard(mutex);
    last = text;
    done = finished;
    changed.notify_all();
  }
  std::mutex mutex;
  std::condition_variable changed;
  std::string last;
  bool done = false;
};

class PortList : public PortSource {
 public:
  explicit PortList(std::string port) : port_(std::move(port)) {}
  std::vector<std::string> EnumeratePorts() override { return {port_}; }

 private:
  std::string port_;
};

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
  WaitingHost host;
  PortList ports(pty.SlavePath());
  Engine engine(*state, transport, timers, host, ports);
  OperationHooks hooks;
  engine.SetDownloadHooks(&hooks);
  {
    std::lock_guard guard(lock);
    engine.Connect();
  }
  bool connected = false;
  for (int wait = 0; wait < 500 && !connected; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard guard(lock);
    connected = engine.Connected();
  }
  if (connected) {
    {
      std::lock_guard guard(lock);
      EXPECT_TRUE(hooks.Download().Start(engine));
    }
    std::unique_lock wait(host.mutex);
    EXPECT_TRUE(host.changed.wait_for(wait, std::chrono::seconds(60), [&] { return host.done; }));
    EXPECT_EQ(host.last, "\r\nSuccess.");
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
