#pragma once
#include <cstddef>

#include "core/operations/SampleLayout.h"

namespace tarvin {

struct LoggerState;

// How a family samples in realtime.
struct RealtimeSamples {
  // Decodes the answer to a sample request.
  SampleDecoder decode = nullptr;
  // Builds the sample request in TxFrame; null: the common request 'h'.
  void (*buildRequest)(LoggerState& state) = nullptr;
  // A sample the logger sends on its own, known by its length; it starts a
  // realtime run if none is running. Length 0: the logger sends none.
  std::size_t pushedLength = 0;
  SampleDecoder decodePushed = nullptr;
  // Each sample is shown in the status bar as well.
  bool showsInStatusBar = false;
};

}  // namespace tarvin
