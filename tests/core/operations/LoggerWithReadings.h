#pragma once
// A session with downloads, realtime sampling and the device operations
// plugged in, connected to one simulated logger that holds `readings`.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/families/alder/AlderSettings.h"
#include "core/operations/OperationHooks.h"
#include "sim/SimReadingsServer.h"
#include "support/Session.h"

namespace tarvin::testing {

class LoggerWithReadings : public ::testing::Test, public Session {
 protected:
  explicit LoggerWithReadings(LocalTime start = {2024, 3, 5, 15, 0, 0, 0}) : Session(start) {
    loggerSession.Plug({.operations = true});
  }

  // Connects to a logger of this type; false when identification failed.
  bool Connect(std::uint8_t deviceType, std::size_t identLength = 22, Family firmware = Family::None) {
    SimulatedLogger::Model model;
    model.deviceType = deviceType;
    model.identLength = identLength;
    model.serial = "ABCDEFGHIJ";
    model.family = firmware;
    logger = &Plug(model, "/dev/ttySIM0");
    engine.Connect();
    if (!clock.RunUntil([this] { return engine.Connected() && state->DeviceState == RunStateStandby; }, 60000))
      return false;
    clock.Advance(3000);  // let the first exchanges settle
    ServeReadings(*logger, readings, {state->LoggerFamily, state->DeviceTypeCode, state->ChannelCount,
                                      AlderSettings::Of(*state).Model});
    return true;
  }

  bool RunDownload(LogChoice choice = LogChoice::Ask) {
    if (!operations.Download().Start(engine, choice)) return false;
    return clock.RunUntil([this] { return operations.Download().LastEnd().finished; }, 600000);
  }

  std::string LastDialogText() const { return host.dialog.empty() ? "" : host.dialog.back(); }

  OperationHooks& operations = loggerSession.Operations();
  SimulatedLogger* logger = nullptr;
  std::shared_ptr<SimReadings> readings = std::make_shared<SimReadings>();
};

}  // namespace tarvin::testing
