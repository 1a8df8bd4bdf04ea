/*
 * Turns a reading's stamp text into JSON, with an empty text becoming null.
 */
#include "cli/StampJson.h"

#include "core/state/ReadingStampText.h"

namespace tarvin::cli {

nlohmann::ordered_json StampOrNull(const LoggerState& state, std::int32_t index) {
  std::string text = ReadingStampText(state, index);
  if (text.empty()) return nullptr;
  return text;
}

}  // namespace tarvin::cli
