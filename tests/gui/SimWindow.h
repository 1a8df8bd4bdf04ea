#pragma once
#include <functional>
#include <memory>

#include "GuiTestSupport.h"
#include "core/link/PortSource.h"
#include "core/session/VirtualClock.h"
#include "gui/frame/CMainFrame.h"
#include "sim/SimulatedLogger.h"
#include "sim/SimulatorTransport.h"

namespace tarvin::test {

// The main window on the virtual clock with one simulated port, into which a
// simulated logger can be plugged. Questions are answered by `prompts`.
struct SimWindow {
  explicit SimWindow(std::unique_ptr<LoggerState> readings = nullptr);

  // Plugs in a logger of `model`, lets `serve` add its answers and connects.
  bool Connect(SimulatedLogger::Model model, const std::function<void(SimulatedLogger&)>& serve = {});
  // Runs the virtual clock until no reply is awaited.
  void Settle();
  bool Enabled(gui::CommandId id) const { return frame->Action(id)->isEnabled(); }

  TempFolder folder;
  std::unique_ptr<LoggerState> state;
  VirtualClock clock;
  SimulatorTransport transport;
  FixedPortSource ports;
  RecordingPrompts prompts;
  std::unique_ptr<SimulatedLogger> logger;
  std::unique_ptr<gui::CMainFrame> frame;
};

}  // namespace tarvin::test
