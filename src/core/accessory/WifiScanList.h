#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvin {

struct WifiNetwork {
  std::string ssid;
  std::string bssid;
  std::string encryption;
  std::string authentication;
};

inline constexpr std::size_t MaxWifiNetworks = 30;

// The networks of a scan reply. The module ends its lines with LF CR; the
// text up to the second line end is its heading, and every later line that
// is ended is one network (SSID, BSSID, encryption, authentication first),
// at most 30.
std::vector<WifiNetwork> ParseWifiScan(std::string_view reply);

}  // namespace tarvin
