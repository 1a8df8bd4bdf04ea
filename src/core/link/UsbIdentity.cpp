/*
 * Follows a port's path to the USB device above it in udev's device tree and copies out the ids
 * found there. Each step needs the one before: stat gives the device number, the number gives the
 * udev device, and its ancestors give the USB device. The first step that fails returns a Failure
 * whose text names the port.
 */
#include "core/link/UsbIdentity.h"

#include <libudev.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace tarvin {
namespace {

struct UdevUnref {
  void operator()(udev* context) const { udev_unref(context); }
  void operator()(udev_device* device) const { udev_device_unref(device); }
};

std::string Attribute(udev_device* device, const char* name) {
  // Null means the device lacks the attribute; a string must not be built from it, so it becomes
  // an empty one.
  const char* value = udev_device_get_sysattr_value(device, name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

Result<UsbIdentity> FindUsbIdentity(const std::string& port) {
  struct stat status {};
  if (::stat(port.c_str(), &status) != 0) return Failure{port + ": " + std::strerror(errno) + "."};
  if (!S_ISCHR(status.st_mode)) return Failure{port + " is not a device."};
  const std::unique_ptr<udev, UdevUnref> context(udev_new());
  if (!context) return Failure{"udev cannot be asked about " + port + "."};
  // Looking up by number instead of by name lets a symbolic link to the port work too, since stat
  // follows it.
  const std::unique_ptr<udev_device, UdevUnref> device(udev_device_new_from_devnum(context.get(), 'c', status.st_rdev));
  if (!device) return Failure{port + " is not known to udev (a pseudo-terminal, or no device of this machine)."};
  // Owned by `device`.
  udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device.get(), "usb", "usb_device");
  if (usb == nullptr) return Failure{port + " is not a USB device: no rule can tell it from the others."};
  UsbIdentity identity;
  const char* subsystem = udev_device_get_subsystem(device.get());
  identity.subsystem = subsystem == nullptr ? "tty" : subsystem;
  identity.vendorId = Attribute(usb, "idVendor");
  identity.productId = Attribute(usb, "idProduct");
  identity.serial = Attribute(usb, "serial");
  // A missing serial is no failure; only these two ids are required.
  if (identity.vendorId.empty() || identity.productId.empty()) {
    return Failure{port + ": udev gives no vendor and product id for its USB device."};
  }
  return identity;
}

}  // namespace tarvin
