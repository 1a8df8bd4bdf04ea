/*
 * Connects to a logger and prints its identity as text or JSON. The session fills a LoggerState,
 * IdentityJson turns that into one ordered document, and both output forms are made from it, so a
 * field added there must also be added to PrintIdentity to show up in the text.
 */
#include "cli/IdentifyCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "core/base/Cp936.h"

namespace tarvin::cli {
namespace {

struct IdentifyOptions {
  std::string port;
  bool json = false;
  bool trace = false;
};

// Uses ordered_json so the fields come out in the order written here instead of sorted by name.
nlohmann::ordered_json IdentityJson(const LoggerState& s, const std::string& port) {
  nlohmann::ordered_json channels = nlohmann::ordered_json::array();
  // Capped because the per-channel arrays are indexed up to this count. The channel_count field
  // still gives the number the logger reported, so it can exceed the length of the channels list.
  const std::size_t count = std::min<std::size_t>(s.ChannelCount, MaxChannels);
  for (std::size_t i = 0; i < count; ++i) {
    channels.push_back({{"kind", s.ChannelKinds[i]},
                        {"unit", ShownText(s.UnitText[i])},
                        {"label", ShownText(s.UnitLabel[i])},
                        {"decimals", s.Decimals[i]}});
  }
  // In mass storage mode the baud rate is given as 0. The serial number is passed with its array
  // length, so it needs no terminating zero. The alarm pairs become two-element arrays because
  // they start with a number, not a text key.
  return {{"port", port},
          {"baud", s.MassStorageMode ? 0 : s.BaudRate},
          {"serial", ShownText(std::string_view(s.SerialNumber.data(), s.SerialNumber.size()))},
          {"device_type", s.DeviceTypeCode},
          {"family", static_cast<int>(s.LoggerFamily)},
          {"family_name", FamilyName(s.LoggerFamily)},
          {"ident_length", s.IdentReplyLength},
          {"channel_count", s.ChannelCount},
          {"channels", channels},
          {"alarm_high", {s.AlarmHigh[0], s.AlarmHigh[1]}},
          {"alarm_low", {s.AlarmLow[0], s.AlarmLow[1]}}};
}

// Numbers are streamed as JSON values, but texts go through get, since streaming them directly
// would print their quotes and escapes.
void PrintIdentity(const nlohmann::ordered_json& id) {
  std::cout << "Port: " << id["port"].get<std::string>() << "\nBaud: " << id["baud"]
            << "\nSerial: " << id["serial"].get<std::string>() << "\nDevice type: " << id["device_type"]
            << "\nFamily: " << id["family"] << " (" << id["family_name"].get<std::string>() << ")"
            << "\nIdentification reply: " << id["ident_length"] << " bytes\nChannels: " << id["channel_count"]
            << '\n';
  int slot = 1;
  for (const auto& channel : id["channels"]) {
    std::cout << "  " << slot++ << ": kind " << channel["kind"] << ", unit " << channel["unit"].get<std::string>()
              << ", label " << channel["label"].get<std::string>() << ", " << channel["decimals"]
              << " decimals\n";
  }
  std::cout << "Alarm high: " << id["alarm_high"][0] << ", " << id["alarm_high"][1]
            << "\nAlarm low: " << id["alarm_low"][0] << ", " << id["alarm_low"][1] << '\n';
}

void Identify(const CommonOptions& common, const IdentifyOptions& options) {
  // An empty port means none was given and is passed on as no value, not as a device with an empty
  // name.
  CliSession session(common, options.port.empty() ? std::nullopt : std::optional(options.port));
  // Switched on before Connect so that the trace covers the connection attempts too.
  session.engine.SetTraceEnabled(options.trace);
  if (!session.Connect()) return;
  const LoggerState& state = *session.state;
  const nlohmann::ordered_json id = IdentityJson(state, session.logger.PortInView());
  if (options.json) {
    // The replace handler puts a substitute character where a text is not valid UTF-8. The default
    // handler would throw and print no identity.
    std::cout << id.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  } else {
    PrintIdentity(id);
  }
}

}  // namespace

void AddIdentifyCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<IdentifyOptions>();
  auto* command = app.add_subcommand("identify", "Connect to the logger and print who it is");
  command->add_option("--port", options->port, "Serial or SCSI device to try (default: every port Connect finds)");
  command->add_flag("--json", options->json, "Print the identity as JSON");
  command->add_flag("--trace", options->trace, "Write the serial trace to standard error");
  // The options are shared because the callback runs after this function has returned. The
  // reference to common must stay valid until then.
  command->callback([&common, options] { Identify(common, *options); });
}

}  // namespace tarvin::cli
