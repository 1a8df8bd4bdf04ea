#pragma once
// A Mosquitto broker for one test, on a free loopback port, with TLS when
// given certificates, and messages read back with mosquitto_sub.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/HandWrittenRecords.h"
#include "support/ShellQuoted.h"
#include "support/TempFolder.h"
#include "support/TestCertificates.h"

namespace tarvin::testing {

struct MqttMessage {
  bool retained = false;
  std::string topic;
  std::string payload;
};

// A mosquitto_sub that is subscribed once the constructor returns, for
// messages that are not retained.
class Subscription {
 public:
  Subscription(int port, const std::string& filter, int count, int seconds = 5) {
    // Line-buffered, or the acknowledgement would wait in its pipe.
    const std::string command = "stdbuf -oL mosquitto_sub -d -h 127.0.0.1 -p " + std::to_string(port) + " -q 1 -t " +
                                Quoted(filter) + " -C " + std::to_string(count) + " -W " + std::to_string(seconds) +
                                " -F 'MSG %r %q %t %p' 2>/dev/null";
    pipe_ = ::popen(command.c_str(), "r");
    // -d reports the broker's acknowledgement of the subscription.
    for (std::string line; pipe_ != nullptr && ReadLine(line);) {
      if (line.find("SUBACK") != std::string::npos) break;
    }
  }
  ~Subscription() {
    if (pipe_ != nullptr) ::pclose(pipe_);
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // "<retained> <qos> <topic> <payload>" of each message, once mosquitto_sub
  // has them all or gave up.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (std::string line; pipe_ != nullptr && ReadLine(line);) {
      if (line.starts_with("MSG ")) lines.push_back(line.substr(4));
    }
    return lines;
  }

 private:
  bool ReadLine(std::string& line) {
    line.clear();
    for (int c = std::fgetc(pipe_); c != EOF; c = std::fgetc(pipe_)) {
      if (c == '\n') return true;
      line += static_cast<char>(c);
    }
    return !line.empty();
  }
  FILE* pipe_ = nullptr;
};

class MosquittoBroker {
 public:
  static bool Installed() {
    return std::filesystem::exists("/usr/sbin/mosquitto") && std::filesystem::exists("/usr/bin/mosquitto_sub");
  }
  static std::string MissingText() {
    return "mosquitto and mosquitto_sub are not installed; scripts/install-deps.sh installs them";
  }

  // `config` is added to the broker's configuration (after its listener).
  // With `tls`, the listener takes only TLS, with its server certificate.
  explicit MosquittoBroker(const std::string& config = "allow_anonymous true\n",
                           const TestCertificates* tls = nullptr)
      : port_(FreePort()), authority_(tls != nullptr ? tls->Authority() : std::filesystem::path()) {
    std::ofstream conf(Folder() / "mosquitto.conf");
    conf << "listener " << port_ << " 127.0.0.1\n";
    if (tls != nullptr) {
      conf << "cafile " << tls->Authority().string() << "\ncertfile " << tls->Certificate().string()
           << "\nkeyfile " << tls->Key().string() << "\n";
    }
    // Run as root, it would turn into the mosquitto user.
    conf << config << "persistence false\n" << (::geteuid() == 0 ? "user root\n" : "");
  }
  ~MosquittoBroker() { Stop(); }
  MosquittoBroker(const MosquittoBroker&) = delete;
  MosquittoBroker& operator=(const MosquittoBroker&) = delete;

  // Starts it and waits until it accepts connections.
  bool Start() {
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::string log = (Folder() / "mosquitto.log").string();
      std::freopen(log.c_str(), "a", stdout);
      std::freopen(log.c_str(), "a", stderr);
      const std::string conf = (Folder() / "mosquitto.conf").string();
      ::execl("/usr/sbin/mosquitto", "mosquitto", "-c", conf.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 500; ++i) {
      if (Accepts()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  int Port() const { return port_; }
  std::string Url() const {
    return (authority_.empty() ? "mqtt://127.0.0.1:" : "mqtts://127.0.0.1:") + std::to_string(port_);
  }
  const std::filesystem::path& Folder() const { return temp_.path(); }

  // What mosquitto_sub receives on `filter` until it has `count` messages or
  // `seconds` passed since the last one; `options` adds its own (-u, -P, ...).
  // Over TLS it trusts the broker's authority.
  std::vector<MqttMessage> Receive(const std::string& filter, int count, int seconds = 5,
                                   const std::string& options = "") const {
    const std::string command = "mosquitto_sub -h 127.0.0.1 -p " + std::to_string(port_) + " -q 1 -t " +
                                Quoted(filter) + " -C " + std::to_string(count) + " -W " + std::to_string(seconds) +
                                " -F '%r %t %p' " + options +
                                (authority_.empty() ? "" : " --cafile " + Quoted(authority_.string())) + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer;
      while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
      ::pclose(pipe);
    }
    std::vector<MqttMessage> messages;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t topicEnd = line.find(' ', 2);
      if (line.size() < 3 || topicEnd == std::string::npos) continue;
      messages.push_back({line[0] == '1', line.substr(2, topicEnd - 2), line.substr(topicEnd + 1)});
    }
    return messages;
  }

 private:
  static int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
  }
  bool Accepts() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool accepted = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return accepted;
  }

  TempFolder temp_;
  int port_ = 0;
  std::filesystem::path authority_;  // TLS: the authority of the broker's certificate
  pid_t pid_ = -1;
};

}  // namespace tarvin::testing
