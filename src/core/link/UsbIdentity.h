#pragma once
#include <string>

#include "core/base/Result.h"

namespace tarvin {

// Who the USB device behind a port is, as udev reports it: what a rule
// needs to match exactly that device and no other.
struct UsbIdentity {
  std::string subsystem;  // of the port itself: "tty", "scsi_generic"
  std::string vendorId;   // four hex digits
  std::string productId;
  std::string serial;     // empty when the device reports none
};

// The USB device behind the character device `port`; refused with the
// reason when the port is none, or no USB device stands behind it.
Result<UsbIdentity> FindUsbIdentity(const std::string& port);

}  // namespace tarvin
