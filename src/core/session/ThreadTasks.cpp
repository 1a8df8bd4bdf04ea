/*
 * Runs one task at a time on a worker thread and refuses another while it is busy.
 */
#include "core/session/ThreadTasks.h"

namespace tarvin {

ThreadTasks::~ThreadTasks() {
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

bool ThreadTasks::Run(std::function<void(std::stop_token)> task) {
  if (running_.exchange(true)) return false;
  // A finished thread stays joinable until it is joined.
  if (worker_.joinable()) worker_.join();
  worker_ = std::jthread([this, task = std::move(task)](std::stop_token stop) {
    task(stop);
    running_ = false;
  });
  return true;
}

}  // namespace tarvin
