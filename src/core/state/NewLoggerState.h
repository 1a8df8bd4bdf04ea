#pragma once
#include <memory>

#include "core/state/LoggerState.h"

namespace tarvin {

struct LargeStateDelete {
  void operator()(LoggerState* state) const noexcept;
};
using OwnedLoggerState = std::unique_ptr<LoggerState, LargeStateDelete>;

// The application's one state, cleared as std::make_unique clears it, in
// memory from AllocateLarge: its megabytes of tables are all touched the
// moment it is made, at the start of every run.
OwnedLoggerState NewLoggerState();

}  // namespace tarvin
