#pragma once
#include <functional>
#include <stop_token>

namespace tarvin {

// Runs device work that may block for long away from the engine's thread,
// and brings what it reports back to the engine's thread. A task shares
// nothing mutable with the engine: it gets copies, and hands its results
// over with Post.
class BackgroundTasks {
 public:
  virtual ~BackgroundTasks() = default;
  // Starts `task`; false (and nothing started) while the previous one runs.
  virtual bool Run(std::function<void(std::stop_token)> task) = 0;
  // Any thread: runs `work` on the engine's thread later, in the order posted.
  virtual void Post(std::function<void()> work) = 0;
};

}  // namespace tarvin
