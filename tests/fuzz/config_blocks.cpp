// Every family's configuration block decoder over an arbitrary reply, with
// a logger of any type and channel layout in view.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "LoggerInView.h"
#include "core/config/ConfigCodec.h"
#include "core/families/FamilyTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvin;
  fuzz::FuzzInput in(data, size);
  LoggerState& state = fuzz::SharedState();
  fuzz::ChooseLogger(in, state);
  if (const ConfigCodec* config = FindConfigCodec(Families(), state.LoggerFamily))
    (void)config->decode(state, in.Rest());
  return 0;
}
