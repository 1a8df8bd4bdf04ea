#pragma once
#include <filesystem>
#include <string>

#include "core/base/Result.h"

namespace tarvin::outlets {

// What the command line says about the broker.
struct MqttOptions {
  std::string url;  // mqtt://host[:port] or mqtts://host[:port]
  std::string user;
  std::filesystem::path passwordFile;  // its first line is the password
  std::filesystem::path caFile;        // TLS: the authority that signed the broker's certificate
};

// A broker to connect to.
struct MqttTarget {
  std::string host;
  int port = 1883;
  bool tls = false;
  std::string caFile;  // empty: the system's authorities
  std::string user;
  std::string password;  // never printed
  // host:port, for messages.
  std::string Shown() const { return host + ":" + std::to_string(port); }
};

// Checks the URL (mqtt:// on 1883, mqtts:// with TLS on 8883 unless a port
// is given) and reads the password file. A password is taken only from a
// file, never from the command line, and a file others may read is refused.
Result<MqttTarget> ParseMqttTarget(const MqttOptions& options);

}  // namespace tarvin::outlets
