#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/PortSource.h"

namespace tarvin {

// The groups of serial ports, in the order Connect tries them.
enum class PortKind {
  UsbSerial,       // USB communication device class (cdc_acm)
  UsbBridge,       // USB serial bridges: ftdi_sio, cp210x, ch341, ...
  Native,          // serial ports on the machine itself
  ProlificSerial,  // Prolific pl2303 bridges
};

// "USBSER", "VCP", "Serial" or "ProlificSerial": the names loggers' users know.
std::string_view PortKindName(PortKind kind);

inline constexpr std::size_t MaxPorts = 80;

// Compares device names with their digit runs taken as numbers: ttyUSB2 < ttyUSB10.
bool NaturalLess(std::string_view a, std::string_view b);

// A terminal device as the system describes it.
struct TtyDevice {
  std::string path;            // device node, e.g. /dev/ttyACM0
  std::string driver;          // kernel driver of the nearest parent that has one
  bool onUsbSerialBus = false; // the driver is a USB serial bridge driver
  // The UART type the serial core reports (0: no such port); absent for other ttys.
  std::optional<int> uartType;
};

struct PortCandidate {
  std::string path;
  PortKind kind = PortKind::UsbSerial;
  std::string driver;
};

// The group a device belongs to; none for consoles, pseudo-terminals and
// native port entries without hardware behind them.
std::optional<PortKind> ClassifyTty(const TtyDevice& device);

// The candidates in the order they are tried: by group, then by device name
// in natural order (ttyUSB2 before ttyUSB10); at most MaxPorts.
std::vector<PortCandidate> OrderPorts(const std::vector<TtyDevice>& devices);

// The terminal devices udev knows of.
std::vector<TtyDevice> ListTtyDevices();

// OrderPorts(ListTtyDevices()).
std::vector<PortCandidate> EnumeratePorts();

// The system's ports for the Connect command.
class SystemPortSource : public PortSource {
 public:
  std::vector<std::string> EnumeratePorts() override;
};

}  // namespace tarvin
