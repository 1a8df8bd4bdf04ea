/*
 * Adds the `wifi` command, whose subcommands show, set, scan and restart each run over one
 * accessory session with the logger's WiFi module. They follow the same path: Prepare connects,
 * opens the module's session and reads its settings, Step runs one exchange up to its event, and
 * Finish leaves command mode however the middle went. The settings read land in the session's
 * state, where `set` finds its starting values and Print finds what it shows. The SSID, key and
 * server address are converted from UTF-8 to code page 936 before they are sent.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/AccessoryCommands.h"
#include "cli/AccessorySessionCli.h"
#include "cli/CliContext.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"

namespace tarvin::cli {
namespace {

// Every step of the module's exchange ends by its own timeout; this only
// bounds a whole sequence.
constexpr std::chrono::seconds SequenceLimit{60};

// One struct serves all the subcommands, each with its own instance. The optional fields tell an
// option that was not given, which keeps the value read, from one given with any text.
struct WifiOptions {
  std::string port;
  bool json = false;
  std::optional<std::string> mode;
  std::optional<std::string> channel;
  std::optional<std::string> ssid;
  bool keyFromStdin = false;
  bool emptyKey = false;
  std::optional<std::string> protocol;
  std::optional<std::string> network;
  std::optional<std::string> serverPort;
  std::optional<std::string> serverAddress;
  bool dhcp = false;
  std::optional<std::string> staticAddresses;
};

// The reverse of the mapping in Wanted, so a channel shown as "auto" can be given back to
// --channel as it is.
std::string ChannelText(const std::string& channel) { return channel == WifiAutoChannel ? "auto" : channel; }

// Both forms tell only whether a key is set; the key itself must not reach the output.
void Print(const WifiSettings& w, bool json) {
  // Anything other than "S" is shown as client, an empty value included.
  const std::string network = w.networkMode == "S" ? "server" : "client";
  if (json) {
    std::cout << nlohmann::json{{"mode", ShownText(w.mode)},
                                {"channel", ShownText(ChannelText(w.channel))},
                                {"ssid", ShownText(w.ssid)},
                                {"key_set", !w.key.empty()},
                                {"protocol", ShownText(w.protocol)},
                                {"network", network},
                                {"server_port", ShownText(w.port)},
                                {"server_address", ShownText(w.serverAddress)},
                                {"address_mode", ShownText(w.addressMode)},
                                {"ip", ShownText(w.ip)},
                                {"netmask", ShownText(w.netmask)},
                                {"gateway", ShownText(w.gateway)},
                                {"dns", ShownText(w.dns)}}
                     .dump(2)
              << '\n';
    return;
  }
  std::cout << "Mode: " << Printable(w.mode) << "\nChannel: " << Printable(ChannelText(w.channel))
            << "\nSSID: " << Printable(w.ssid) << "\nKey: " << (w.key.empty() ? "(none)" : "(set)")
            << "\nProtocol: " << Printable(w.protocol) << "\nNetwork Mode: " << network
            << "\nPort: " << Printable(w.port) << "\nServer Address: " << Printable(w.serverAddress)
            << "\nDHCP Mode: " << Printable(w.addressMode) << "\nIP Address: " << Printable(w.ip)
            << "\nNetmask: " << Printable(w.netmask) << "\nGateway IP: " << Printable(w.gateway)
            << "\nDNS: " << Printable(w.dns) << '\n';
}

// Runs one step of the dialog's exchange to its report.
bool Step(AccessoryCliSession& s, AccessoryEvent event, const std::function<bool(Engine&, WifiSession&)>& start) {
  // A `start` that returns false tells Run there is no report to wait for, as when a write is
  // refused or the session closes at once.
  return s.Run(event, [&s, &start](Engine& engine) { return start(engine, s.accessories.Wifi()); }, SequenceLimit);
}

// Connected, the module in command mode and its settings read.
bool Prepare(AccessoryCliSession& s) {
  if (!s.Connect()) return false;
  // Asked before Open, so a refusal leaves the WiFi session closed and Finish has nothing to undo.
  if (!s.GetEngine().CanWifiSetup()) {
    Fail("The WiFi module cannot be set up while realtime sampling runs.");
    return false;
  }
  s.accessories.Wifi().Open(s.GetEngine());
  // Every subcommand reads first; `set` depends on it for the values its missing options keep.
  return Step(s, AccessoryEvent::WifiRead, [](Engine& engine, WifiSession& wifi) {
    wifi.Read(engine);
    return true;
  });
}

// Leaves command mode as closing the dialog does.
void Finish(AccessoryCliSession& s) {
  WifiSession& wifi = s.accessories.Wifi();
  // Prepare can fail before the session is opened, so callers may call this on every path.
  if (!wifi.IsOpen()) return;
  // Whatever the closing step does to the exit status is undone below, so the command ends with
  // the status its own work earned.
  const int status = ExitStatus();
  Step(s, AccessoryEvent::WifiClosed, [](Engine& engine, WifiSession& session) {
    // Closed at once: nothing to wait for.
    return !session.RequestClose(engine);
  });
  SetExitStatus(status);
  // Runs whether or not the module confirmed the close, since the step's result is ignored.
  wifi.End(s.GetEngine());
}

// Exactly four parts are needed, and fewer or more are refused before `wanted` is touched. The
// addresses themselves are not examined here; CheckWifiValues gets them with the rest.
bool ParseStatic(const std::string& text, WifiSettings& wanted) {
  const std::vector<std::string> parts = WifiFields(text);
  if (parts.size() != 4) {
    Fail("--static takes IP,NETMASK,GATEWAY,DNS.", 2);
    return false;
  }
  wanted.addressMode = "STATIC";
  wanted.ip = parts[0];
  wanted.netmask = parts[1];
  wanted.gateway = parts[2];
  wanted.dns = parts[3];
  return true;
}

// The key --key-stdin reads: the first line of standard input. A secret never
// travels as an argument, which others could see. No line, or an empty one,
// is refused, so a forgotten pipe never erases the module's key.
std::optional<std::string> KeyFromStdin() {
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  // Input with Windows line ends keeps its carriage return after getline, which would otherwise
  // become part of the key. A line holding nothing else is then refused as empty.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) return std::nullopt;
  return Utf8ToCp936(line);
}

// The settings read with the options (and the new key, when one is given)
// laid over them.
bool Wanted(const WifiOptions& o, const std::optional<std::string>& key, WifiSettings& wanted) {
  if (o.mode) wanted.mode = *o.mode;
  if (o.channel) wanted.channel = *o.channel == "auto" ? std::string(WifiAutoChannel) : *o.channel;
  if (o.ssid) wanted.ssid = Utf8ToCp936(*o.ssid);
  if (key) wanted.key = *key;
  if (o.protocol) wanted.protocol = *o.protocol;
  // Parsing has limited the option to "server" or "client", so the other branch can only mean
  // client.
  if (o.network) wanted.networkMode = *o.network == "server" ? "S" : "C";
  if (o.serverPort) wanted.port = *o.serverPort;
  if (o.serverAddress) wanted.serverAddress = Utf8ToCp936(*o.serverAddress);
  if (o.dhcp) wanted.addressMode = "DHCP";
  if (o.staticAddresses && !ParseStatic(*o.staticAddresses, wanted)) return false;
  // Checked once everything is laid over, so the whole set that would be sent is judged: a new
  // mode given alone is tested together with the channel and SSID read from the module.
  if (const Result<void> checked = CheckWifiValues(wanted); !checked) {
    Fail(checked.error(), 2);
    return false;
  }
  return true;
}

void Show(const CommonOptions& common, const WifiOptions& options) {
  AccessoryCliSession s(common, options.port);
  if (Prepare(s)) Print(s.State().Wifi, options.json);
  Finish(s);
}

void Set(const CommonOptions& common, const WifiOptions& options) {
  std::optional<std::string> key;
  // The key is settled before connecting, so a missing one ends the command with the logger
  // untouched.
  if (options.keyFromStdin) {
    key = KeyFromStdin();
    if (!key) {
      return Fail("--key-stdin found no key on the first line of standard input; nothing was sent "
                  "(--empty-key sets an empty one).",
                  ExitUnsendable);
    }
  } else if (options.emptyKey) {
    // Holds an empty string rather than no value: Wanted then overwrites the module's key, where
    // an unset optional would keep it.
    key.emplace();
  }
  AccessoryCliSession s(common, options.port);
  if (!Prepare(s)) return Finish(s);
  // A copy, so options that the checks refuse leave the session's settings as they were read.
  WifiSettings wanted = s.State().Wifi;
  if (Wanted(options, key, wanted)) {
    const bool set = Step(s, AccessoryEvent::WifiSet, [&wanted](Engine& engine, WifiSession& wifi) {
      const Result<void> set = wifi.Set(engine, wanted);
      // Set can refuse before anything is sent. The host shows why, and returning false keeps the
      // step from waiting for a report.
      if (!set) engine.GetHost().MessageBox(set.error(), MessageIcon::Warning);
      return set.ok();
    });
    if (set) Print(s.State().Wifi, options.json);
  }
  Finish(s);
}

void Scan(const CommonOptions& common, const WifiOptions& options) {
  AccessoryCliSession s(common, options.port);
  const bool scanned = Prepare(s) && Step(s, AccessoryEvent::WifiScanned, [](Engine& engine, WifiSession& wifi) {
                         wifi.Scan(engine);
                         return true;
                       });
  if (scanned) {
    // The list belongs to the WiFi session, so it is printed before Finish ends that session.
    const std::vector<WifiNetwork>& networks = s.accessories.Wifi().Networks();
    if (options.json) {
      nlohmann::json list = nlohmann::json::array();
      for (const WifiNetwork& n : networks) {
        list.push_back({{"ssid", ShownText(n.ssid)},
                        {"bssid", ShownText(n.bssid)},
                        {"encryption", ShownText(n.encryption)},
                        {"authentication", ShownText(n.authentication)}});
      }
      std::cout << nlohmann::json{{"networks", list}}.dump(2) << '\n';
    } else {
      // One network a line, its four fields parted by tabs. Finding none prints nothing here,
      // while the JSON form prints an empty list.
      for (const WifiNetwork& n : networks) {
        std::cout << Printable(n.ssid) << '\t' << Printable(n.bssid) << '\t' << Printable(n.encryption) << '\t'
                  << Printable(n.authentication) << '\n';
      }
    }
  }
  Finish(s);
}

void Restart(const CommonOptions& common, const WifiOptions& options) {
  AccessoryCliSession s(common, options.port);
  const bool restarted = Prepare(s) && Step(s, AccessoryEvent::WifiRestarted, [](Engine& engine, WifiSession& wifi) {
                           wifi.Restart(engine);
                           return true;
                         });
  // A failed restart yields no JSON object at all, rather than one with "restarted" set to false.
  if (restarted && options.json) std::cout << nlohmann::json{{"restarted", true}}.dump(2) << '\n';
  Finish(s);
}

}  // namespace

void AddWifiCommand(CLI::App& app, const CommonOptions& common) {
  auto* wifi = app.add_subcommand("wifi", "Read, change, restart or scan with the logger's WiFi module");
  wifi->require_subcommand(1);

  // Each subcommand owns its options through a shared pointer, because the callbacks run during
  // parsing, after this function has returned.
  auto showOptions = std::make_shared<WifiOptions>();
  AddAccessoryStep(wifi, "show", "Print the module's settings (the key never)", showOptions)->callback([&common, showOptions] {
    Show(common, *showOptions);
  });

  auto o = std::make_shared<WifiOptions>();
  auto* set = AddAccessoryStep(wifi, "set", "Change settings; the rest keep the values read", o);
  // The fixed choices are enforced while parsing, so a wrong one is refused before any connection
  // is made.
  set->add_option("--mode", o->mode, "AP or STA")->check(CLI::IsMember({"AP", "STA"}));
  set->add_option("--channel", o->channel, "auto or 1..11")
      ->check(CLI::IsMember({"auto", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
  set->add_option("--ssid", o->ssid, "Network name");
  auto* keyStdin =
      set->add_flag("--key-stdin", o->keyFromStdin, "Read the network key from the first line of standard input");
  // The exclusion holds in both directions, so giving both key flags is a parse error and Set
  // never has to choose between them.
  set->add_flag("--empty-key", o->emptyKey, "Set an empty network key (an open network)")->excludes(keyStdin);
  set->add_option("--protocol", o->protocol, "TCP or UDP")->check(CLI::IsMember({"TCP", "UDP"}));
  set->add_option("--network", o->network, "server or client")->check(CLI::IsMember({"server", "client"}));
  set->add_option("--server-port", o->serverPort, "Port of the socket");
  set->add_option("--server-address", o->serverAddress, "Address of the server");
  auto* dhcp = set->add_flag("--dhcp", o->dhcp, "Take the local address from DHCP");
  // Without the exclusion --static would quietly win, since Wanted applies it after --dhcp.
  set->add_option("--static", o->staticAddresses, "Fixed local addresses: IP,NETMASK,GATEWAY,DNS")->excludes(dhcp);
  SendsValues(set);
  set->callback([&common, o] { Set(common, *o); });

  auto scanOptions = std::make_shared<WifiOptions>();
  AddAccessoryStep(wifi, "scan", "List the networks the module finds", scanOptions)->callback([&common, scanOptions] {
    Scan(common, *scanOptions);
  });
  auto restartOptions = std::make_shared<WifiOptions>();
  AddAccessoryStep(wifi, "restart", "Restart the module", restartOptions)->callback([&common, restartOptions] {
    Restart(common, *restartOptions);
  });
}

}  // namespace tarvin::cli
