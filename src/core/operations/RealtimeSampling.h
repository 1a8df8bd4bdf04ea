#pragma once
#include <cstdint>

#include "core/link/Frame.h"
#include "core/state/Readings.h"

namespace tarvin {

class Engine;
struct LoggerState;

// Realtime sampling: one sample request per sampling interval (timer 3),
// each answer stamped with the computer's clock and appended to the
// readings; saved at Stop and at every change of the calendar day.
class RealtimeSampling {
 public:
  // False when the logger in view cannot sample.
  bool Start(Engine& engine);
  void Stop(Engine& engine);
  void OnTimer(Engine& engine);
  void OnSample(Engine& engine, const Reply& reply);

  // Samples stored since Start (across day splits).
  std::int64_t SamplesTaken() const { return samplesTaken_; }

 private:
  void Store(Engine& engine, const ReadingRow& row);
  std::int64_t samplesTaken_ = 0;
};

// The close guard: the main window stays open while sampling runs.
bool MayCloseWindow(const LoggerState& state);
inline constexpr const char* CloseDuringRealtimeText =
    "Tarvin is reading data in realtiem mode, please stop it, and then exit the program.";

}  // namespace tarvin
