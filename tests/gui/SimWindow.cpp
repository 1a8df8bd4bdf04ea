/*
 * Drives a main window over one simulated port and a virtual clock, so a test decides when time
 * passes. The constructor prepares state and folders before the frame that uses them; Connect lets
 * the caller add answers before the logger is attached, then runs the clock until the engine
 * connects or 20 virtual seconds pass. Settle runs until the Reply timer stops, at most a minute.
 */
#include "SimWindow.h"

#include <filesystem>

namespace tarvin::test {
namespace {

constexpr const char* SimPort = "/dev/ttySIM0";

}  // namespace

SimWindow::SimWindow(std::unique_ptr<LoggerState> readings)
    : state(readings ? std::move(readings) : std::make_unique<LoggerState>()), transport(clock), ports({SimPort}) {
  state->DataFolder = folder.Path().string() + "/";
  std::filesystem::create_directories(folder.Path() / "Logfiles");
  state->FirstConnectPending = true;
  frame = std::make_unique<gui::CMainFrame>(*state, transport, ports, &clock);
  frame->SetPrompts(&prompts);
  frame->RunCommand(gui::CommandId::FileList);
  frame->UpdateCommandStates();
}

bool SimWindow::Connect(SimulatedLogger::Model model, const std::function<void(SimulatedLogger&)>& serve) {
  logger = std::make_unique<SimulatedLogger>(std::move(model));
  if (serve) serve(*logger);
  transport.AttachLogger(SimPort, *logger);
  frame->RunCommand(gui::CommandId::Connect);
  const bool connected = clock.RunUntil([this] { return frame->GetEngine().Connected(); }, 20000);
  clock.Advance(100);
  frame->UpdateCommandStates();
  return connected;
}

void SimWindow::Settle() {
  clock.RunUntil([this] { return !clock.IsTimerRunning(TimerId::Reply); }, 60000);
}

}  // namespace tarvin::test
