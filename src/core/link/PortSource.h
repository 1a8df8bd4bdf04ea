#pragma once
#include <string>
#include <vector>

namespace tarvin {

// Where the Connect command gets its candidate ports, in the order they are
// tried. The system's enumeration implements it; tests inject lists.
class PortSource {
 public:
  virtual ~PortSource() = default;
  virtual std::vector<std::string> EnumeratePorts() = 0;
};

}  // namespace tarvin
