#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"
#include "core/state/AccessorySettings.h"

namespace tarvin {

// The WiFi module's own text commands, passed through the logger as they
// are. A module answers "+OK", a query "+OK=value" after its echo.
namespace WifiText {
inline constexpr std::string_view EnterCommandMode = "+++";
inline constexpr std::string_view EntryEcho = "a";
inline constexpr std::string_view ConfirmEntry = "a";
inline constexpr std::string_view Ok = "+OK";
inline constexpr std::string_view LeaveCommandMode = "AT+ENTM\r\n";
inline constexpr std::string_view Restart = "AT+Z\r\n";
inline constexpr std::string_view Scan = "AT+WSCAN\r\n";
inline constexpr std::string_view PowerSetting = "AT+SLPTYPE=2,3\r\n";
inline constexpr std::string_view LineEnd = "\r\n";
}  // namespace WifiText

// The five settings queries, in the order the read runs them.
namespace WifiQuery {
inline constexpr std::string_view Mode = "AT+WMODE";
inline constexpr std::string_view Channel = "AT+CHANNEL";
inline constexpr std::string_view Station = "AT+WSTA";
inline constexpr std::string_view Socket = "AT+SOCKA";
inline constexpr std::string_view Address = "AT+WANN";
}  // namespace WifiQuery

// A command as sent, and as the serial trace may show it (the key masked).
struct WifiCommand {
  std::string sent;
  std::string traced;
};

inline constexpr std::string_view MaskedSecret = "***";
inline constexpr std::string_view WifiAutoChannel = "Auto";

WifiCommand QueryCommand(std::string_view query);
WifiCommand SetModeCommand(const WifiSettings& settings);
WifiCommand SetChannelCommand(const WifiSettings& settings);
WifiCommand SetSocketCommand(const WifiSettings& settings);
WifiCommand SetStationCommand(const WifiSettings& settings);
WifiCommand SetAddressCommand(const WifiSettings& settings);

// Whether a reply confirms.
bool IsWifiOk(std::string_view reply);
// The value a query's reply carries: after the first "=", without the line
// end; nothing when the reply does not confirm or is for another query.
std::optional<std::string> WifiQueryValue(std::string_view reply, std::string_view query);
// A value split at its commas.
std::vector<std::string> WifiFields(std::string_view value);

// The command texts have no escaping, so a comma or a control byte in a
// value would change the command; refuses the first such value.
Result<void> CheckWifiValues(const WifiSettings& settings);

}  // namespace tarvin
