#pragma once
#include <string>

namespace tarvin {

// The computer's local clock now, as strftime writes it with `format`.
std::string LocalClockText(const char* format);

}  // namespace tarvin
