/*
 * Holds one download and one realtime sampler and forwards each session callback to the one it
 * concerns. The front ends start and stop work on the same two objects, so the state a command
 * sets is what the next reply or timer tick finds. Both live as long as this object.
 */
#pragma once
#include "core/operations/LogDownload.h"
#include "core/operations/RealtimeSampling.h"
#include "core/session/DownloadHooks.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {

// Plugs downloads and realtime sampling into the session: install with
// Engine::SetDownloadHooks. The front ends run the commands through
// Download() and Realtime().
class OperationHooks : public DownloadHooks {
 public:
  LogDownload& Download() { return download_; }
  const LogDownload& Download() const { return download_; }
  RealtimeSampling& Realtime() { return realtime_; }

  void OnDownloadReply(Engine& engine, const Reply& reply) override { download_.OnReply(engine, reply); }
  void OnStreamBlock(Engine& engine, const Reply& block) override { download_.OnStreamBlock(engine, block); }
  void OnDownloadTimer(Engine& engine) override { download_.OnTimer(engine); }
  void OnRealtimeSample(Engine& engine, const Reply& reply) override { realtime_.OnSample(engine, reply); }
  void OnRealtimeTimer(Engine& engine) override { realtime_.OnTimer(engine); }
  void OnConnectionBroken(Engine& engine) override {
    // Stop saves whatever readings are in memory as a realtime record and shows the file list, so
    // it must not run when no sampling is under way.
    if (engine.State().RealtimeRunning) realtime_.Stop(engine);
    download_.OnConnectionBroken(engine);
  }
  bool Downloading() const override { return download_.Running(); }

 private:
  LogDownload download_;
  RealtimeSampling realtime_;
};

}  // namespace tarvin
