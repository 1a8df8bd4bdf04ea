#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tarvin {

// Where the Connect command gets its candidate ports, in the order they are
// tried. The system's enumeration implements it; tests inject lists.
class PortSource {
 public:
  virtual ~PortSource() = default;
  virtual std::vector<std::string> EnumeratePorts() = 0;
};

// Ports named up front (the one the user chose, a simulator's
// pseudo-terminal, a test's list) instead of the system's enumeration.
class FixedPortSource final : public PortSource {
 public:
  FixedPortSource() = default;
  explicit FixedPortSource(std::vector<std::string> named) : ports(std::move(named)) {}
  std::vector<std::string> EnumeratePorts() override { return ports; }

  std::vector<std::string> ports;
};

// Said when no port is found, by Connect and by the port listings.
inline constexpr const char* NoDevicesText =
    "Did not find any devices connected to a USB port. \r\nPlease check all the connections and cables, and try "
    "again. \r\nIf a logger is connected, you may have to restart Tarvin software or your computer for the device "
    "to be recognized.";

}  // namespace tarvin
