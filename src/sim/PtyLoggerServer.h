#pragma once
#include <atomic>
#include <string>

#include "core/base/Result.h"
#include "sim/SimPieces.h"
#include "sim/SimulatedLogger.h"

namespace tarvin {

// Serves a simulated logger on the master side of a pseudo-terminal: cuts
// what arrives into requests as the program's reader cuts replies, and
// writes the logger's answers back, whole or in the pieces asked for (one
// write each).
class PtyLoggerServer {
 public:
  PtyLoggerServer(SimulatedLogger& logger, int master, SimPieces pieces = {});
  ~PtyLoggerServer();
  PtyLoggerServer(const PtyLoggerServer&) = delete;
  PtyLoggerServer& operator=(const PtyLoggerServer&) = delete;

  // Answers until Stop is called or the terminal fails.
  Result<void> Run();
  // Ends Run; may be called from any thread.
  void Stop();

 private:
  SimulatedLogger& logger_;
  int master_;
  SimPieceCutter cutter_;
  int wakeFd_;
  std::atomic<bool> stopping_{false};
};

}  // namespace tarvin
