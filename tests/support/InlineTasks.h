#pragma once
#include "core/session/BackgroundTasks.h"
#include "core/session/VirtualClock.h"

namespace tarvin {

// Background work for tests: a task runs at once on the test's thread, and
// what it posts runs when the virtual clock next moves, as the engine's
// thread would take it.
class InlineTasks : public BackgroundTasks {
 public:
  explicit InlineTasks(VirtualClock& clock) : clock_(clock) {}
  bool Run(std::function<void(std::stop_token)> task) override {
    task(std::stop_token{});
    return true;
  }
  void Post(std::function<void()> work) override { clock_.Post(0, std::move(work)); }

 private:
  VirtualClock& clock_;
};

}  // namespace tarvin
