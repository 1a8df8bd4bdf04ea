/*
 * Finds the machine's serial ports and puts them in the order they should be tried. ListTtyDevices
 * asks udev for the tty devices and fills a plain TtyDevice for each one that has a device node,
 * using DescribeDriver and ParseInt. OrderPorts then drops those ClassifyTty rejects, sorts the
 * rest by kind and name, and cuts the list to its limit. Classification and ordering do not touch
 * the system, so they also work on a hand-made list. A failed udev setup or scan yields an empty
 * list, the same result as having no ports.
 */
#include "core/link/PortEnumeration.h"

#include <libudev.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

namespace tarvin {

// Walks both names together, comparing digit runs as whole numbers and other characters one by
// one. For ttyUSB2 and ttyUSB10 the prefixes match, then the run 2 is shorter than 10, so ttyUSB2
// is less. Names that differ only in leading zeros, such as tty1 and tty01, rank as equal.
bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool digitA = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
    const bool digitB = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
    if (digitA && digitB) {
      std::size_t endA = i, endB = j;
      while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA]))) ++endA;
      while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB]))) ++endB;
      // Compare by value without overflow: strip leading zeros, then length, then text.
      std::string_view numA = a.substr(i, endA - i), numB = b.substr(j, endB - j);
      // For a run of zeros find_first_not_of returns npos; min turns that into the whole length,
      // so 0 and 00 both become empty and compare equal.
      numA.remove_prefix(std::min(numA.find_first_not_of('0'), numA.size()));
      numB.remove_prefix(std::min(numB.find_first_not_of('0'), numB.size()));
      if (numA.size() != numB.size()) return numA.size() < numB.size();
      if (numA != numB) return numA < numB;
      i = endA;
      j = endB;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // A name that is a prefix of the other sorts first: ttyS before ttyS0.
  return a.size() - i < b.size() - j;
}

namespace {

// Reads a leading integer and ignores what follows it; null, non-numeric or out-of-range text
// gives no value.
std::optional<int> ParseInt(const char* text) {
  if (!text) return std::nullopt;
  const std::string_view view(text);
  int value = 0;
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc() || end == view.data()) return std::nullopt;
  return value;
}

struct UdevDeleter {
  void operator()(udev* context) const { udev_unref(context); }
  void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
  void operator()(udev_device* device) const { udev_device_unref(device); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevDeleter>;

// The serial core's own bus ("serial-base") sits between a UART and its real
// driver; the driver worth naming is the one above it.
void DescribeDriver(udev_device* tty, TtyDevice& out) {
  // Parents belong to the child device, so they are not released here and tty must outlive the
  // walk.
  for (udev_device* parent = udev_device_get_parent(tty); parent; parent = udev_device_get_parent(parent)) {
    const char* driver = udev_device_get_driver(parent);
    const char* subsystem = udev_device_get_subsystem(parent);
    const std::string_view bus = subsystem ? subsystem : "";
    if (!driver || bus == "serial-base") continue;
    out.driver = driver;
    out.onUsbSerialBus = bus == "usb-serial";
    return;
  }
}

}  // namespace

std::string_view PortKindName(PortKind kind) {
  switch (kind) {
    case PortKind::UsbSerial: return "USBSER";
    case PortKind::UsbBridge: return "VCP";
    case PortKind::Native: return "Serial";
    case PortKind::ProlificSerial: return "ProlificSerial";
  }
  return "";
}

std::optional<PortKind> ClassifyTty(const TtyDevice& device) {
  if (device.driver == "cdc_acm") return PortKind::UsbSerial;
  // Tested ahead of the bus, because pl2303 is itself a usb-serial driver and would otherwise
  // count as UsbBridge.
  if (device.driver == "pl2303") return PortKind::ProlificSerial;
  if (device.onUsbSerialBus) return PortKind::UsbBridge;
  // The serial core lists every port the driver could have; type 0 has no UART.
  if (!device.driver.empty() && device.uartType.value_or(0) != 0) return PortKind::Native;
  return std::nullopt;
}

std::vector<PortCandidate> OrderPorts(const std::vector<TtyDevice>& devices) {
  std::vector<PortCandidate> ports;
  for (const TtyDevice& device : devices) {
    if (const auto kind = ClassifyTty(device)) ports.push_back({device.path, *kind, device.driver});
  }
  std::stable_sort(ports.begin(), ports.end(), [](const PortCandidate& a, const PortCandidate& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return NaturalLess(a.path, b.path);
  });
  // Cutting after the sort drops the ports ranked last, not those udev happened to list last.
  if (ports.size() > MaxPorts) ports.resize(MaxPorts);
  return ports;
}

std::vector<TtyDevice> ListTtyDevices() {
  std::vector<TtyDevice> devices;
  const UdevPtr<udev> context(udev_new());
  if (!context) return devices;
  const UdevPtr<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
  if (!enumeration || udev_enumerate_add_match_subsystem(enumeration.get(), "tty") < 0 ||
      udev_enumerate_scan_devices(enumeration.get()) < 0) {
    return devices;
  }
  udev_list_entry* entry = nullptr;
  udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
    const UdevPtr<udev_device> tty(udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
    // A device can vanish between the scan and this lookup.
    if (!tty) continue;
    const char* node = udev_device_get_devnode(tty.get());
    if (!node) continue;
    TtyDevice device;
    device.path = node;
    DescribeDriver(tty.get(), device);
    device.uartType = ParseInt(udev_device_get_sysattr_value(tty.get(), "type"));
    devices.push_back(std::move(device));
  }
  return devices;
}

std::vector<PortCandidate> EnumeratePorts() { return OrderPorts(ListTtyDevices()); }

std::vector<std::string> SystemPortSource::EnumeratePorts() {
  std::vector<std::string> paths;
  // Unqualified, the name would find this member instead of the free function.
  for (const PortCandidate& port : tarvin::EnumeratePorts()) paths.push_back(port.path);
  return paths;
}

}  // namespace tarvin
