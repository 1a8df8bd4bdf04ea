/*
 * Runs a whole session inside the test process: an Engine talks over a simulated transport to a
 * simulated logger while the test moves a virtual clock forward. The fixture wires these together
 * around one shared LoggerState, and the recording host keeps the texts shown and returns preset
 * answers. A test normally fills readings, calls Connect, then RunDownload, and afterwards looks
 * at the host's records or at the files saved under the temporary folder.
 */
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/families/FamilyTable.h"
#include "core/operations/OperationHooks.h"
#include "core/session/Engine.h"
#include "core/session/VirtualClock.h"
#include "core/state/LoggerState.h"
#include "sim/SimReadingsServer.h"
#include "sim/SimulatorTransport.h"
#include "support/TempFolder.h"

namespace tarvin {

// Records what the session shows and answers its questions as told.
class RecordingHost : public Host {
 public:
  void MessageBox(const std::string& text, MessageIcon) override { messages.push_back(text); }
  void MessageDialog(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& text, const std::string&) override {
    questions.push_back(text);
    return answerYes;
  }
  ThreeWayAnswer AskThreeWay(const std::string& text, const std::string&, const std::string&,
                             const std::string&) override {
    questions.push_back(text);
    return threeWay;
  }
  void ShowConnectProgress(const std::string& text) override { progress.push_back(text); }
  // Starts the list afresh, so after a second download the list holds only that download's texts.
  void ShowDownloadDialog(const std::string& text) override { dialog = {text}; }
  void UpdateDownloadDialog(const std::string& text, bool done) override {
    dialog.push_back(text);
    finished = done;
  }
  void RedrawGraph(GraphTitle title) override { lastTitle = title; }
  void ShowSampleTime(const std::string& text) override { sampleTime = text; }
  void ShowChannelValue(std::size_t channel, const std::string& text) override { channelValues[channel] = text; }

  bool answerYes = true;
  ThreeWayAnswer threeWay = ThreeWayAnswer::First;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<std::string> progress;
  std::vector<std::string> dialog;
  bool finished = false;
  GraphTitle lastTitle = GraphTitle::FileName;
  std::string sampleTime;
  std::map<std::size_t, std::string> channelValues;
};

// A session connected to one simulated logger that holds `readings`.
class SessionFixture : public testing::Test {
 protected:
  explicit SessionFixture(LocalTime start = {2024, 3, 5, 15, 0, 0, 0}) : clock(start), transport(clock) {
    state->DataFolder = folder.folderText();
    // The hooks are declared after the engine, but this body runs once both are constructed, so
    // the address is that of a finished object.
    engine.SetDownloadHooks(&hooks);
  }

  // Connects to a logger of this type; false when identification failed.
  bool Connect(std::uint8_t deviceType, std::size_t identLength = 22, Family firmware = Family::None) {
    SimulatedLogger::Model model;
    model.deviceType = deviceType;
    model.identLength = identLength;
    model.serial = "ABCDEFGHIJ";
    model.family = firmware;
    logger = std::make_unique<SimulatedLogger>(model);
    // The port name has to equal the one in ports below, because that is the list the engine is
    // given to look through.
    transport.AttachLogger("/dev/ttySIM0", *logger);
    engine.Connect();
    if (!clock.RunUntil([this] { return engine.Connected() && state->DeviceState == RunStateStandby; }, 60000))
      return false;
    clock.Advance(3000);  // let the first exchanges settle
    // Served only now because the description passed along comes from the state that
    // identification has filled in. Before the connection the family, type and channel count are
    // not known.
    ServeReadings(*logger, readings, {state->LoggerFamily, state->DeviceTypeCode, state->ChannelCount,
                                      state->AlderModel});
    return true;
  }

  bool RunDownload(WillowLogChoice choice = WillowLogChoice::Ask) {
    // A refused start returns at once; waiting would look at the end of a download that never
    // began.
    if (!hooks.Download().Start(engine, choice)) return false;
    return clock.RunUntil([this] { return hooks.Download().LastEnd().finished; }, 600000);
  }

  std::string LastDialogText() const { return host.dialog.empty() ? "" : host.dialog.back(); }

  std::vector<std::filesystem::path> SavedFiles() const {
    std::vector<std::filesystem::path> files;
    const auto logfiles = folder.path() / "Logfiles";
    // A missing folder means nothing was saved. Without this check directory_iterator would throw
    // instead of giving an empty list.
    if (!std::filesystem::exists(logfiles)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(logfiles)) files.push_back(entry.path().filename());
    return files;
  }

  TempFolder folder;
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  VirtualClock clock;
  SimulatorTransport transport;
  RecordingHost host;
  FixedPortSource ports{{"/dev/ttySIM0"}};
  // Built from references to the members above, so it must stay declared after them: members are
  // constructed in order of declaration.
  Engine engine{*state, transport, clock, host, ports, Families()};
  OperationHooks hooks;
  std::unique_ptr<SimulatedLogger> logger;
  std::shared_ptr<SimReadings> readings = std::make_shared<SimReadings>();
};

}  // namespace tarvin
