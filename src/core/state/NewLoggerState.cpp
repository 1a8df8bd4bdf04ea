/*
 * Builds the state by placement new in a raw block, so the deleter must run the destructor itself
 * before freeing.
 */
#include "core/state/NewLoggerState.h"

#include <cstdlib>
#include <new>

#include "core/base/LargeMemory.h"

namespace tarvin {

void LargeStateDelete::operator()(LoggerState* state) const noexcept {
  state->~LoggerState();
  std::free(state);
}

OwnedLoggerState NewLoggerState() {
  void* block = AllocateLarge(sizeof(LoggerState));
  try {
    return OwnedLoggerState(new (block) LoggerState());
  } catch (...) {
    // No owner exists yet if the constructor throws.
    std::free(block);
    throw;
  }
}

}  // namespace tarvin
