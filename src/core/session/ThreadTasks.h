#pragma once
#include <atomic>
#include <thread>

#include "core/session/BackgroundTasks.h"

namespace tarvin {

// BackgroundTasks on one worker thread of ours. The front end says how work
// reaches its engine's thread (the window's queued call, the CLI's loop).
class ThreadTasks final : public BackgroundTasks {
 public:
  using Poster = std::function<void(std::function<void()>)>;
  explicit ThreadTasks(Poster post) : post_(std::move(post)) {}
  // Asks a running task to stop and waits for it.
  ~ThreadTasks() override;
  ThreadTasks(const ThreadTasks&) = delete;
  ThreadTasks& operator=(const ThreadTasks&) = delete;

  bool Run(std::function<void(std::stop_token)> task) override;
  void Post(std::function<void()> work) override { post_(std::move(work)); }

 private:
  Poster post_;
  std::atomic<bool> running_{false};
  std::jthread worker_;
};

}  // namespace tarvin
