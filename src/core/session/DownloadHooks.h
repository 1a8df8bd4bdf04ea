#pragma once
#include "core/link/Frame.h"

namespace tarvin {

class Engine;

// Where downloads, realtime sampling and the device operations plug into the
// session. The family reply handlers recognise these replies and hand them on
// here; the engine forwards timers 1 and 3. Install an implementation with
// Engine::SetDownloadHooks; every method defaults to doing nothing, so new
// ones can be added freely. The Reply points into RxFrame (RxLength is set).
class DownloadHooks {
 public:
  virtual ~DownloadHooks() = default;
  // 'X' replies of the packet families (Willow group, Gas, Birch), the
  // 21-byte "no logs" answer included; Willow's '\' manual-log packets of at
  // least 26 bytes; the 'Z' log-query answer of Larch, Birch and Gas types
  // 70..72. The check byte of frames up to 200 bytes is verified; longer
  // ones are checked by the download.
  virtual void OnDownloadReply(Engine& engine, const Reply& reply) { (void)engine, (void)reply; }
  // Every block of any length while a stream runs: ExpectedReply 88 in the
  // stream families (Spruce, SpruceB, Juniper, Alder, AlderB, CedarDuo,
  // Rowan), 94 in Larch, Birch and Gas. Not parsed as a frame.
  virtual void OnStreamBlock(Engine& engine, const Reply& block) { (void)engine, (void)block; }
  // 'h' replies of any length; the decoder checks the family's sample length.
  virtual void OnRealtimeSample(Engine& engine, const Reply& reply) { (void)engine, (void)reply; }
  virtual void OnDownloadTimer(Engine& engine) { (void)engine; }
  virtual void OnRealtimeTimer(Engine& engine) { (void)engine; }
  // The cable was pulled: sampling stops as the Stop command does, and a
  // download keeps what arrived.
  virtual void OnConnectionBroken(Engine& engine) { (void)engine; }
  // Whether a download is under way.
  virtual bool Downloading() const { return false; }
};

}  // namespace tarvin
