#pragma once
#include <string>

#include "core/link/UsbIdentity.h"

namespace tarvin {

// A udev rule that asks systemd to collect the logger whenever exactly this
// USB device is plugged in (tarvin-collect@<kernel name>.service). Values
// are written with udev's '?' for any byte that could end or widen the match.
std::string CollectRule(const UsbIdentity& identity);

}  // namespace tarvin
