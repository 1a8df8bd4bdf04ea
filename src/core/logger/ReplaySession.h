#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "core/link/PortSource.h"
#include "core/link/RawDump.h"
#include "core/logger/LoggerSession.h"
#include "core/session/ReplayTransport.h"
#include "core/session/VirtualClock.h"

namespace tarvin {

// A logger session fed from a raw dump instead of a logger, on a clock of its
// own: the same connection, configuration read and download decoders, at
// once and without the logger. Downloads are plugged in; the configuration
// joins at its first read.
class ReplaySession {
 public:
  ReplaySession(LoggerState& state, Host& host, std::vector<RawEvent> events);

  LoggerSession& Logger() { return logger_; }
  // Runs the dump's clock until done() holds or `limit` of its time passed;
  // true when done() held.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit);
  // Connects to the recorded port; true when the logger confirmed who it is.
  bool Connect();
  // Whether the engine sent a frame the dump does not reach, and how many it answered.
  bool RanOut() const { return transport_.RanOut(); }
  std::size_t FramesAnswered() const { return transport_.FramesAnswered(); }

 private:
  VirtualClock clock_;
  ReplayTransport transport_;
  FixedPortSource ports_;
  LoggerSession logger_;
};

}  // namespace tarvin
