#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/link/PortSource.h"

namespace tarvin::gui {

// Ports named up front (a simulator's pseudo-terminal) instead of the
// system's enumeration, which leaves pseudo-terminals out.
class FixedPortSource final : public PortSource {
 public:
  explicit FixedPortSource(std::vector<std::string> ports) : ports_(std::move(ports)) {}
  std::vector<std::string> EnumeratePorts() override { return ports_; }

 private:
  std::vector<std::string> ports_;
};

}  // namespace tarvin::gui
