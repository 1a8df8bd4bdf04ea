#include "core/accessory/WifiCommands.h"

#include <array>
#include <utility>

#include "core/accessory/AccessoryText.h"

namespace tarvin {
namespace {

std::string Line(std::string_view text) { return std::string(text) + std::string(WifiText::LineEnd); }

// The trace gets the full text here, so a command that carries the key must not be built this way.
WifiCommand Plain(std::string text) {
  std::string line = Line(text);
  return {line, line};
}

std::string Assignment(std::string_view query) { return std::string(query) + "="; }

}  // namespace

WifiCommand QueryCommand(std::string_view query) { return Plain(std::string(query)); }

WifiCommand SetModeCommand(const WifiSettings& s) { return Plain(Assignment(WifiQuery::Mode) + s.mode); }

WifiCommand SetChannelCommand(const WifiSettings& s) { return Plain(Assignment(WifiQuery::Channel) + s.channel); }

WifiCommand SetSocketCommand(const WifiSettings& s) {
  // Protocol and network mode form one field with no comma between them: "TCP" and "S" are sent as
  // "TCPS".
  return Plain(Assignment(WifiQuery::Socket) + s.protocol + s.networkMode + "," + s.serverAddress + "," + s.port);
}

WifiCommand SetStationCommand(const WifiSettings& s) {
  // The shared head keeps both texts the same up to the key, which the traced one replaces with
  // the mask.
  const std::string head = Assignment(WifiQuery::Station) + s.ssid + ",";
  return {Line(head + s.key), Line(head + std::string(MaskedSecret))};
}

WifiCommand SetAddressCommand(const WifiSettings& s) {
  // With DHCP the four addresses are left out; any other mode text is sent as STATIC.
  if (s.addressMode == "DHCP") return Plain(Assignment(WifiQuery::Address) + "DHCP");
  return Plain(Assignment(WifiQuery::Address) + "STATIC," + s.ip + "," + s.netmask + "," + s.gateway + "," + s.dns);
}

bool IsWifiOk(std::string_view reply) { return reply.find(WifiText::Ok) != std::string_view::npos; }

std::optional<std::string> WifiQueryValue(std::string_view reply, std::string_view query) {
  // The reply must contain the query's own name, so a late answer to a different query is not
  // taken for this one.
  if (!IsWifiOk(reply) || reply.find(query) == std::string_view::npos) return std::nullopt;
  // The echoed query has no "=", so the first one follows "+OK". Any later "=" stays part of the
  // value.
  const std::size_t equals = reply.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  std::string_view value = reply.substr(equals + 1);
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.remove_suffix(1);
  return std::string(value);
}

// Empty pieces are kept so that positions hold: "a,,b" gives three fields, the middle one empty.
// Even an empty value gives one empty field.
std::vector<std::string> WifiFields(std::string_view value) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = value.find(',', start);
    fields.emplace_back(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

Result<void> CheckWifiValues(const WifiSettings& s) {
  const std::array<std::pair<const char*, const std::string*>, 13> values{{{"The mode", &s.mode},
                                                                           {"The channel", &s.channel},
                                                                           {"The protocol", &s.protocol},
                                                                           {"The network mode", &s.networkMode},
                                                                           {"The SSID", &s.ssid},
                                                                           {"The key", &s.key},
                                                                           {"The server address", &s.serverAddress},
                                                                           {"The port", &s.port},
                                                                           {"The address mode", &s.addressMode},
                                                                           {"The IP address", &s.ip},
                                                                           {"The netmask", &s.netmask},
                                                                           {"The gateway", &s.gateway},
                                                                           {"The DNS", &s.dns}}};
  for (const auto& [subject, value] : values) {
    if (Result<void> checked = CheckAccessoryText(subject, *value, true); !checked) return checked;
  }
  return {};
}

}  // namespace tarvin
