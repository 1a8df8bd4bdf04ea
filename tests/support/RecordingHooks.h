#pragma once
// Hooks that record what the engine hands on to the other parts of the
// session, for tests of the engine without those parts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/session/Engine.h"
#include "core/state/LoggerState.h"
#include "support/Session.h"

namespace tarvin::testing {

struct RecordingHooks : DownloadHooks, ConfigHooks, AccessoryHooks {
  void OnDownloadReply(Engine&, const Reply& r) override { download.push_back(r.Code()); }
  void OnStreamBlock(Engine&, const Reply& r) override { streamBytes += r.length; }
  void OnRealtimeSample(Engine&, const Reply& r) override { samples.push_back(r.length); }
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

// The session with every reply the engine hands on recorded instead of handled.
struct RecordingSession : Session {
  RecordingSession() { Record(); }
  explicit RecordingSession(LocalTime start) : Session(start) { Record(); }

  RecordingHooks hooks;

 private:
  void Record() {
    engine.SetDownloadHooks(&hooks);
    engine.SetConfigHooks(&hooks);
    engine.SetAccessoryHooks(&hooks);
  }
};

}  // namespace tarvin::testing
