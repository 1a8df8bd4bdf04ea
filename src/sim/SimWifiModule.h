#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvin {

// A serial-to-WiFi module as the logger passes its text through: "+++" and
// "a" enter command mode, where AT commands query and set its settings.
class SimWifiModule {
 public:
  enum class Behaviour {
    Answer,
    Silent,  // never answers
    NoOk,    // answers every command with an error instead of "+OK"
  };

  struct Settings {
    std::string mode = "STA";
    std::string channel = "Auto";
    std::string socket = "TCPS,10.0.0.5,8899";
    std::string station = "Plant-WiFi,s3cret-key";
    std::string address = "DHCP,192.168.1.50,255.255.255.0,192.168.1.1,192.168.1.1";
  };

  struct Network {
    std::string ssid, bssid, encryption, authentication;
  };

  Behaviour behaviour = Behaviour::Answer;
  Settings settings;
  std::vector<Network> networks{{"Plant-WiFi", "00:11:22:33:44:55", "AES", "WPA2PSK"},
                                {"Office", "66:77:88:99:AA:BB", "TKIP", "WPAPSK"}};
  // Every text received, in order, and the commands that changed something.
  std::vector<std::string> received;
  int restarts = 0;
  int powerSettings = 0;

  // The module's answer to text from the program; empty for none.
  std::string Answer(std::string_view text);
  bool InCommandMode() const { return commandMode_; }

 private:
  std::string Command(std::string_view line);
  std::string ScanReply() const;

  bool awaitingConfirm_ = false;
  bool commandMode_ = false;
};

}  // namespace tarvin
