/*
 * Lets tests drive the engine without hardware or real waiting. A Session owns the logger state,
 * the virtual clock, the transport, the port list and the engine; a test plugs in a simulated
 * logger, connects, and then advances the clock to make things happen. What the engine tells the
 * user ends up in RecordingHost, stamped with virtual time where it is a message, and what it
 * passes to the download, configuration and accessory parts ends up in RecordingHooks. Tests then
 * read those public fields directly.
 */
#pragma once
// An engine wired to simulated loggers through the virtual clock, with a host
// that records what the user would see.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/families/FamilyTable.h"
#include "core/session/Engine.h"
#include "core/session/VirtualClock.h"
#include "core/state/LoggerState.h"
#include "sim/SimulatorTransport.h"

namespace tarvin::testing {

struct Shown {
  enum Kind { Box, Dialog } kind;
  std::string text;
  MessageIcon icon = MessageIcon::None;
  std::uint64_t atMs = 0;
};

// Messages, acknowledgements, panes and trace rows pile up in call order, while the sample time,
// logger mode and each channel's value keep just the latest text.
class RecordingHost : public Host {
 public:
  explicit RecordingHost(const VirtualClock& clock) : clock_(clock) {}
  void MessageBox(const std::string& text, MessageIcon icon) override {
    messages.push_back({Shown::Box, text, icon, clock_.ElapsedMs()});
  }
  void MessageDialog(const std::string& text) override {
    messages.push_back({Shown::Dialog, text, MessageIcon::None, clock_.ElapsedMs()});
  }
  // Answers at once with the preset value, so a test that wants "no" must clear yes before the
  // question comes up. The question itself is not recorded.
  bool AskYesNo(const std::string&, const std::string&) override { return yes; }
  void ShowConnectProgress(const std::string& text) override {
    progressShown = true;
    progressText = text;
  }
  // progressText is left alone, so the last text can still be checked after hiding.
  void HideConnectProgress() override { progressShown = false; }
  void ShowSampleTime(const std::string& text) override { sampleTime = text; }
  void ShowChannelValue(std::size_t channel, const std::string& text) override { channelValues[channel] = text; }
  void ShowLoggerMode(const std::string& text) override { loggerMode = text; }
  void ShowPane(Pane pane) override { panes.push_back(pane); }
  void TraceRowsAdded(const std::vector<TraceRow>& rows, bool) override {
    traceRows.insert(traceRows.end(), rows.begin(), rows.end());
  }
  void OnAcknowledged(std::uint8_t replyCode, bool accepted) override {
    acknowledgements.push_back({replyCode, accepted});
  }

  struct Acknowledgement {
    std::uint8_t replyCode;
    bool accepted;
  };
  std::vector<Shown> messages;
  std::vector<Acknowledgement> acknowledgements;
  bool yes = true;
  bool progressShown = false;
  std::string progressText;
  std::string sampleTime;
  std::map<std::size_t, std::string> channelValues;
  std::string loggerMode;
  std::vector<Pane> panes;
  std::vector<TraceRow> traceRows;

 private:
  const VirtualClock& clock_;
};

// Records what the engine hands on to the other parts of the session.
struct RecordingHooks : DownloadHooks, ConfigHooks, AccessoryHooks {
  void OnDownloadReply(Engine&, const Reply& r) override { download.push_back(r.Code()); }
  void OnStreamBlock(Engine&, const Reply& r) override { streamBytes += r.length; }
  void OnRealtimeSample(Engine&, const Reply& r) override { samples.push_back(r.length); }
  // Counts a stop just when realtime was running, and clears the flag so that a second call for
  // the same break does not count again.
  void OnConnectionBroken(Engine& engine) override {
    if (!engine.State().RealtimeRunning) return;
    ++realtimeStops;
    engine.State().RealtimeRunning = false;
  }
  void OnConfigReply(Engine&, const Reply& r) override { config.push_back(r.Code()); }
  void StartConfigurationRead(Engine&) override { ++configReads; }
  void OnAccessoryReply(Engine&, const Reply& r) override { accessory.push_back(r.Code()); }

  std::vector<std::uint8_t> download, config, accessory;
  std::vector<std::size_t> samples;
  std::size_t streamBytes = 0;
  int realtimeStops = 0;
  int configReads = 0;
};

struct Session {
  // One hooks object serves all three roles, so a test finds everything handed on in one place.
  Session() {
    engine.SetDownloadHooks(&hooks);
    engine.SetConfigHooks(&hooks);
    engine.SetAccessoryHooks(&hooks);
  }

  // One logger on one port; connects and runs until the engine settles.
  SimulatedLogger& Plug(SimulatedLogger::Model model, const std::string& port = "/dev/ttyACM0") {
    // Held by unique_ptr so that the returned reference stays valid when a later Plug makes the
    // vector grow.
    loggers.push_back(std::make_unique<SimulatedLogger>(std::move(model)));
    transport.AttachLogger(port, *loggers.back());
    ports.ports.push_back(port);
    return *loggers.back();
  }

  // Being connected is not enough: an exchange may still be open, so this also waits for the reply
  // timer to stop. It gives up after 20000 virtual ms and then reports just the connection, so
  // true does not prove that the timer stopped.
  bool ConnectAndSettle() {
    engine.Connect();
    clock.RunUntil([&] { return engine.Connected() && !clock.IsTimerRunning(TimerId::Reply); }, 20000);
    return engine.Connected();
  }

  // Sends TxFrame with timer 2 armed and lets the logger answer.
  void Exchange(std::uint32_t waitMs = 1300, std::uint32_t retries = 2) {
    engine.SendFrame();
    engine.ArmReplyTimer(waitMs, retries);
    // 100 ms is well inside the default wait of 1300 ms, so the reply timer does not run out here.
    // A test of a silent logger has to advance further itself.
    clock.Advance(100);
  }

  // The engine is initialised from the members above it, so they must stay declared before it:
  // members are built in declaration order.
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  VirtualClock clock;
  SimulatorTransport transport{clock};
  RecordingHost host{clock};
  FixedPortSource ports;
  RecordingHooks hooks;
  Engine engine{*state, transport, clock, host, ports, Families()};
  std::vector<std::unique_ptr<SimulatedLogger>> loggers;
};

}  // namespace tarvin::testing
