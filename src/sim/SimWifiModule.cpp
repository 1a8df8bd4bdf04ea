/*
 * Plays the WiFi module behind a logger as a small state machine. Text counts as data until an
 * escape is answered with "a" and the program confirms with its own "a"; after that, lines ending
 * in CR LF are run as commands. Commands read or overwrite the public settings directly, so a test
 * can prepare them beforehand and inspect them afterwards. Leaving command mode requires the whole
 * handshake again.
 */
#include "sim/SimWifiModule.h"

#include <map>

namespace tarvin {
namespace {

constexpr std::string_view Crlf = "\r\n";
constexpr std::string_view ModuleLineEnd = "\n\r";
constexpr std::string_view Refusal = "+ERR=-1\r\n";

bool OnlyEscapes(std::string_view text) {
  // Several escapes may arrive joined in one text, so six plus signs count, while two or four do
  // not.
  if (text.empty() || text.size() % 3 != 0) return false;
  return text.find_first_not_of('+') == std::string_view::npos;
}

}  // namespace

std::string SimWifiModule::Answer(std::string_view text) {
  // Recorded before the state or behaviour is looked at, so ignored text and data show up here
  // too.
  received.emplace_back(text);
  if (behaviour == Behaviour::Silent) return {};
  if (OnlyEscapes(text)) {
    // Later escapes while the first awaits its "a" are part of the same try.
    if (commandMode_ || awaitingConfirm_) return {};
    awaitingConfirm_ = true;
    return "a";
  }
  if (awaitingConfirm_ && !text.empty() && text.back() == 'a') {
    // The module keeps waiting for the confirmation, so a repeated "a" is refused again and a new
    // escape stays unanswered.
    if (behaviour == Behaviour::NoOk) return std::string(Refusal);
    awaitingConfirm_ = false;
    commandMode_ = true;
    return "+OK";
  }
  if (!commandMode_ || text.size() < Crlf.size() || !text.ends_with(Crlf)) return {};  // data, not a command
  // Reached when the behaviour is switched to NoOk after command mode was entered.
  if (behaviour == Behaviour::NoOk) return std::string(Refusal);
  return Command(text.substr(0, text.size() - Crlf.size()));
}

std::string SimWifiModule::Command(std::string_view line) {
  // The map points into settings, so an assignment through it changes the setting itself.
  std::map<std::string_view, std::string*> values{{"AT+WMODE", &settings.mode},
                                                 {"AT+CHANNEL", &settings.channel},
                                                 {"AT+SOCKA", &settings.socket},
                                                 {"AT+WSTA", &settings.station},
                                                 {"AT+WANN", &settings.address}};
  const std::size_t equals = line.find('=');
  // Without '=' the position is npos and the name is the whole line.
  const std::string_view name = line.substr(0, equals);
  if (name == "AT+ENTM" || name == "AT+Z") {
    commandMode_ = false;
    if (name == "AT+Z") ++restarts;
    return "+OK\r\n";
  }
  if (name == "AT+WSCAN") return ScanReply();
  if (name == "AT+SLPTYPE") {
    ++powerSettings;
    return "+OK\r\n";
  }
  const auto value = values.find(name);
  if (value == values.end()) return std::string(Refusal);
  // A query echoes the command first: "AT+WMODE" gives "AT+WMODE", a line end, then "+OK=STA".
  if (equals == std::string_view::npos) return std::string(line) + "\r\n+OK=" + *value->second + "\r\n";
  *value->second = std::string(line.substr(equals + 1));
  return "+OK\r\n";
}

std::string SimWifiModule::ScanReply() const {
  std::string reply = "+OK=";
  reply += ModuleLineEnd;
  reply += "SSID,BSSID,Encryption,Authentication";
  reply += ModuleLineEnd;
  for (const Network& network : networks) {
    reply += network.ssid + "," + network.bssid + "," + network.encryption + "," + network.authentication;
    reply += ModuleLineEnd;
  }
  return reply;
}

}  // namespace tarvin
