/*
 * Prints the udev rule for the USB adapter behind a serial port, or reports why the adapter could
 * not be identified.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliContext.h"
#include "cli/CollectCommands.h"
#include "core/collect/CollectRule.h"

namespace tarvin::cli {
namespace {

void PrintRule(const std::string& port) {
  const Result<UsbIdentity> identity = FindUsbIdentity(port);
  if (!identity) return Fail(identity.error());
  std::cout << CollectRule(identity.value());
}

}  // namespace

void AddCollectRuleCommand(CLI::App& app) {
  // Shared with the callback, because parsing fills the port only after this function has
  // returned.
  auto port = std::make_shared<std::string>();
  auto* command = app.add_subcommand(
      "collect-rule", "Print a udev rule that collects the logger whenever exactly the USB adapter at PATH is plugged in");
  command->add_option("--port", *port, "Serial device of the logger's USB adapter, e.g. /dev/ttyUSB0")->required();
  command->callback([port] { PrintRule(*port); });
}

}  // namespace tarvin::cli
