/*
 * Turns the command line's broker options into a target that MqttLink can connect to, or into a
 * failure worded for the user. One string view of the URL is cut down step by step: the scheme, a
 * trailing slash, then host and port. The certificate file comes after that, because the scheme
 * decides whether it is allowed, and the password file is read last. No connection is made here.
 */
#include "outlets/mqtt/MqttTarget.h"

#include <sys/stat.h>

#include <charconv>
#include <fstream>

namespace tarvin::outlets {
namespace {

Failure BadUrl(const std::string& url) {
  return Failure{"\"" + url + "\" is not an MQTT broker's address: give mqtt://host[:port] or mqtts://host[:port]."};
}

Result<std::string> ReadPassword(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return Failure{"Cannot read the MQTT password file " + file.string() + "."};
  // Any permission bit for group or others refuses the file, not only the read bits: 0640 leaves
  // 040 under this mask and fails, 0600 leaves 0 and passes.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    return Failure{"The MQTT password file " + file.string() +
                   " may be read by others; make it readable by you alone (chmod 600)."};
  }
  std::ifstream in(file);
  std::string password;
  // An empty file fails here, while one that starts with a line break gives an empty password.
  if (!in || !std::getline(in, password)) {
    return Failure{"Cannot read the MQTT password file " + file.string() + "."};
  }
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

}  // namespace

Result<MqttTarget> ParseMqttTarget(const MqttOptions& options) {
  MqttTarget target;
  std::string_view rest = options.url;
  if (rest.starts_with("mqtts://")) {
    target.tls = true;
    target.port = 8883;
    rest.remove_prefix(8);
  } else if (rest.starts_with("mqtt://")) {
    rest.remove_prefix(7);
  } else {
    return BadUrl(options.url);
  }
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  // Tested before the split at ':', so that the colon in user:password@host is never taken for the
  // start of a port.
  if (rest.find_first_of("@/?#") != std::string_view::npos) {
    return Failure{"Give the MQTT broker as mqtt://host[:port]; the user goes in --mqtt-user and the password in "
                   "the file --mqtt-password-file names."};
  }
  // host, host:port, [v6], [v6]:port
  std::string_view port;
  if (rest.starts_with("[")) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return BadUrl(options.url);
    // For "[::1]:1884" the host becomes "::1" without its brackets, and ":1884" is left for the
    // port.
    target.host = std::string(rest.substr(1, close - 1));
    rest.remove_prefix(close + 1);
    if (rest.starts_with(":")) port = rest.substr(1);
    else if (!rest.empty()) return BadUrl(options.url);
  } else {
    const std::size_t colon = rest.rfind(':');
    target.host = std::string(rest.substr(0, colon));
    if (colon != std::string_view::npos) port = rest.substr(colon + 1);
  }
  if (target.host.empty()) return BadUrl(options.url);
  // The second test catches "host:", whose port is empty but was begun; it then fails as a number
  // instead of falling back to the default.
  if (!port.empty() || rest.ends_with(":")) {
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // Parsing stops at the first character that is no digit, so the end must be checked too:
    // "1883x" would otherwise pass as 1883.
    if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
      return BadUrl(options.url);
    }
    target.port = number;
  }
  target.caFile = options.caFile.string();
  if (!target.caFile.empty() && !target.tls) {
    return Failure{"--mqtt-ca is for a broker reached with TLS: give it as mqtts://host[:port]."};
  }
  // Checked here, where the file can be named: libmosquitto says only
  // "invalid function arguments" of one it cannot open.
  if (!target.caFile.empty() && !std::ifstream(target.caFile).is_open()) {
    return Failure{"Cannot read the certificate authority file " + target.caFile + "."};
  }
  target.user = options.user;
  if (!options.passwordFile.empty()) {
    if (target.user.empty()) return Failure{"--mqtt-password-file needs --mqtt-user."};
    Result<std::string> password = ReadPassword(options.passwordFile);
    if (!password) return Failure{password.error()};
    target.password = std::move(password.value());
  }
  return target;
}

}  // namespace tarvin::outlets
