#include "cli/PortsCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/link/PortEnumeration.h"

namespace tarvin::cli {
namespace {

constexpr const char* NoPortsText =
    "Did not find any devices connected to a USB port. \n"
    "Please check all the connections and cables, and try again. \n"
    "If a logger is connected, you may have to restart Tarvin software or your computer for the device to be "
    "recognized.";

void ListPorts(bool json) {
  const std::vector<PortCandidate> ports = EnumeratePorts();
  if (json) {
    nlohmann::json list = nlohmann::json::array();
    for (const PortCandidate& port : ports) {
      list.push_back({{"port", port.path}, {"kind", PortKindName(port.kind)}, {"driver", port.driver}});
    }
    std::cout << list.dump(2) << '\n';
    return;
  }
  if (ports.empty()) std::cerr << NoPortsText << '\n';
  for (const PortCandidate& port : ports) {
    std::cout << port.path << '\t' << PortKindName(port.kind) << '\t' << port.driver << '\n';
  }
}

}  // namespace

void AddPortsCommand(CLI::App& app) {
  auto* command = app.add_subcommand("ports", "List the serial ports Connect tries, in the order it tries them");
  auto json = std::make_shared<bool>(false);
  command->add_flag("--json", *json, "Print the list as JSON");
  command->callback([json] { ListPorts(*json); });
}

}  // namespace tarvin::cli
