// The record file parser over arbitrary bytes: every file a user opens.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/records/RecordFileParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)tarvin::ParseRecordFile(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
