/*
 * Formats the current local time through a 64-byte buffer; text that does not fit comes back
 * empty.
 */
#include "core/base/LocalClockText.h"

#include <ctime>

namespace tarvin {

std::string LocalClockText(const char* format) {
  char text[64];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  const std::size_t written = std::strftime(text, sizeof text, format, &local);
  return std::string(text, written);
}

}  // namespace tarvin
