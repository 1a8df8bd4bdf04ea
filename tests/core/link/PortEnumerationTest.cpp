/*
 * Checks which serial devices OrderPorts keeps and in what order, using hand-made TtyDevice
 * entries so that no real hardware is needed. The small factories below fill in the driver, flag
 * and UART type that the sorting depends on.
 */
#include "core/link/PortEnumeration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvin {
namespace {

TtyDevice Usb(std::string path, std::string driver) { return {std::move(path), std::move(driver), true, std::nullopt}; }
TtyDevice Acm(std::string path) { return {std::move(path), "cdc_acm", false, std::nullopt}; }
// Type 0 is how Linux marks a serial line with no UART behind it; the tests expect such a port to
// be dropped.
TtyDevice Uart(std::string path, int type) { return {std::move(path), "serial", false, type}; }
TtyDevice Console(std::string path) { return {std::move(path), "", false, std::nullopt}; }

std::vector<std::string> Paths(const std::vector<PortCandidate>& ports) {
  std::vector<std::string> paths;
  for (const auto& port : ports) paths.push_back(port.path);
  return paths;
}

// The driver outranks the path: ttyUSB1 comes last because of pl2303, after even the built-in
// ttyS0. Within a group numbers count as numbers, so ttyUSB2 precedes ttyUSB10.
TEST(OrderPorts, GroupsByDriverInTheOrderConnectTriesThem) {
  const std::vector<TtyDevice> devices = {
      Usb("/dev/ttyUSB1", "pl2303"),  Uart("/dev/ttyS1", 0),         Uart("/dev/ttyS0", 4),
      Console("/dev/tty1"),           Usb("/dev/ttyUSB10", "cp210x"), Acm("/dev/ttyACM1"),
      Usb("/dev/ttyUSB2", "ftdi_sio"), Usb("/dev/ttyUSB0", "ch341-uart"), Acm("/dev/ttyACM0"),
      Console("/dev/ptmx"),
  };
  const auto ports = OrderPorts(devices);
  EXPECT_EQ(Paths(ports), (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyACM1", "/dev/ttyUSB0", "/dev/ttyUSB2",
                                                    "/dev/ttyUSB10", "/dev/ttyS0", "/dev/ttyUSB1"}));
  std::vector<std::string_view> kinds;
  for (const auto& port : ports) kinds.push_back(PortKindName(port.kind));
  EXPECT_EQ(kinds, (std::vector<std::string_view>{"USBSER", "USBSER", "VCP", "VCP", "VCP", "Serial", "ProlificSerial"}));
  EXPECT_EQ(ports[2].driver, "ch341-uart");
}

// The limit applies after ordering. Of 101 devices the first 80 ACM ports stay, and ttyUSB0 falls
// away with the last twenty.
TEST(OrderPorts, KeepsAtMostEightyPorts) {
  std::vector<TtyDevice> devices;
  for (int i = 0; i < 100; ++i) devices.push_back(Acm("/dev/ttyACM" + std::to_string(i)));
  devices.push_back(Usb("/dev/ttyUSB0", "ftdi_sio"));
  const auto ports = OrderPorts(devices);
  ASSERT_EQ(ports.size(), MaxPorts);
  EXPECT_EQ(ports.front().path, "/dev/ttyACM0");
  EXPECT_EQ(ports.back().path, "/dev/ttyACM79");
}

TEST(OrderPorts, NothingToTryWithoutPorts) {
  EXPECT_TRUE(OrderPorts({Console("/dev/tty0"), Uart("/dev/ttyS3", 0)}).empty());
}

}  // namespace
}  // namespace tarvin
