/*
 * Gathers the mass-storage devices and then the other candidate ports into one list, and prints it
 * as JSON or as tab-separated lines. The order of the list is the order of the output in both
 * forms, so entries must be appended in the order they are to be tried.
 */
#include "cli/PortsCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/CliSession.h"
#include "core/link/PortEnumeration.h"
#include "core/link/PortSource.h"
#include "core/link/ScsiDiscovery.h"
#include "core/logger/LoggerSession.h"

namespace tarvin::cli {
namespace {

struct Listed {
  std::string port;
  std::string kind;
  std::string driver;
};

// In the order Connect tries them: the mass-storage logger first.
std::vector<Listed> ListedPorts() {
  std::vector<Listed> listed;
  SysfsScsiDevices devices;
  for (const std::string& device : MassStorageLoggers(devices)) {
    listed.push_back({device, "mass-storage", "sg"});
  }
  for (const PortCandidate& port : EnumeratePorts()) {
    listed.push_back({port.path, std::string(PortKindName(port.kind)), port.driver});
  }
  return listed;
}

void ListPorts(bool json) {
  const std::vector<Listed> ports = ListedPorts();
  if (json) {
    nlohmann::json list = nlohmann::json::array();
    for (const Listed& port : ports) list.push_back({{"port", port.port}, {"kind", port.kind}, {"driver", port.driver}});
    std::cout << list.dump(2) << '\n';
    return;
  }
  // This note goes to standard error, so standard output stays empty for a script; with --json an
  // empty list prints as [] and no note appears.
  if (ports.empty()) std::cerr << TerminalText(NoDevicesText) << '\n';
  for (const Listed& port : ports) std::cout << port.port << '\t' << port.kind << '\t' << port.driver << '\n';
}

}  // namespace

void AddPortsCommand(CLI::App& app) {
  auto* command = app.add_subcommand("ports", "List the ports Connect tries (the mass-storage logger first), in the order it tries them");
  // The parser writes the flag after this function has returned, so the callback shares ownership
  // of it.
  auto json = std::make_shared<bool>(false);
  command->add_flag("--json", *json, "Print the list as JSON");
  command->callback([json] { ListPorts(*json); });
}

}  // namespace tarvin::cli
