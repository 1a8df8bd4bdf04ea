/*
 * Cuts a scan reply at its line ends and turns each ended line after the heading into a network
 * record, using the comma split of the WiFi commands.
 */
#include "core/accessory/WifiScanList.h"

#include "core/accessory/WifiCommands.h"

namespace tarvin {
namespace {

constexpr std::string_view ModuleLineEnd = "\n\r";
constexpr std::size_t HeadingLines = 2;

}  // namespace

std::vector<WifiNetwork> ParseWifiScan(std::string_view reply) {
  std::vector<std::size_t> cuts;
  for (std::size_t at = reply.find(ModuleLineEnd); at != std::string_view::npos; at = reply.find(ModuleLineEnd, at + 1)) {
    cuts.push_back(at);
  }
  std::vector<WifiNetwork> networks;
  // Line i runs from cut i - 1 to cut i. Starting at 2 skips the heading, and a reply with fewer
  // than three line ends gives no networks.
  for (std::size_t i = HeadingLines; i < cuts.size() && networks.size() < MaxWifiNetworks; ++i) {
    const std::size_t start = cuts[i - 1] + ModuleLineEnd.size();
    const std::vector<std::string> fields = WifiFields(reply.substr(start, cuts[i] - start));
    // A line with fewer than four fields leaves the rest empty instead of reading past the end.
    const auto field = [&fields](std::size_t k) { return k < fields.size() ? fields[k] : std::string(); };
    networks.push_back({field(0), field(1), field(2), field(3)});
  }
  return networks;
}

}  // namespace tarvin
