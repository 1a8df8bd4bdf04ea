#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Result.h"
#include "outlets/mqtt/MqttTarget.h"

struct mosquitto;

namespace tarvin::outlets {

// A connection to an MQTT broker kept up by a thread of its own: it
// connects in the background, tries again with back-off (1 s doubling up to
// a minute) after the broker went away or a TLS handshake failed (a broker's
// certificate may be put right while a run goes on), and on every connect sends again
// the latest retained message of each topic and what is still waiting. So a
// broker that is down never holds up the caller; what it missed of the
// retained state arrives when it is back. Every message goes with QoS 1.
class MqttLink {
 public:
  struct Will {
    std::string topic;  // none when empty
    std::string payload;
  };
  // `notice` hears, once an outage (from the link's thread), that the broker
  // cannot be reached, failed the TLS handshake or refused the connection,
  // and that it is reached again; never a password.
  MqttLink(const MqttTarget& target, const std::string& clientId, const Will& will,
           std::function<void(const std::string&)> notice);
  ~MqttLink();
  MqttLink(const MqttLink&) = delete;
  MqttLink& operator=(const MqttLink&) = delete;

  // `payload` becomes the topic's retained message.
  void Retain(const std::string& topic, const std::string& payload);
  // One message, not retained, kept until the broker took it.
  void Send(const std::string& topic, const std::string& payload);
  // Waits until the broker acknowledged every message given so far; false
  // when `limit` passed first.
  bool Flush(std::chrono::milliseconds limit);
  // Whether the link is connected now.
  bool Connected();

 private:
  struct Message {
    std::string topic;
    std::string payload;
    bool retain = false;
  };
  static void OnConnect(mosquitto*, void* self, int rc);
  static void OnDisconnect(mosquitto*, void* self, int rc);
  static void OnPublish(mosquitto*, void* self, int mid);
  // libmosquitto tells why a TLS handshake failed only in its log.
  static void OnLog(mosquitto*, void* self, int level, const char* text);
  // The link's thread: connects, runs libmosquitto's loop while the
  // connection lasts, waits and connects again, until the link is destroyed.
  void Run();
  // Why the attempt failed, in words; `why` is libmosquitto's.
  std::string TroubleLocked(const std::string& why);
  // With mutex_ held.
  void PublishLocked(const Message& message);
  void SayLocked(const std::string& text, bool trouble);

  MqttTarget target_;
  std::function<void(const std::string&)> notice_;
  mosquitto* handle_ = nullptr;
  std::mutex mutex_;
  std::condition_variable settled_;
  bool connected_ = false;
  bool reached_ = false;  // the current attempt got connected
  // Set with mutex_ held; read without it by the loop between packets.
  std::atomic<bool> stopping_{false};
  std::atomic<bool> disconnecting_{false};  // a DISCONNECT is on its way
  std::mutex faultMutex_;  // never held while calling libmosquitto
  std::string tlsFault_;   // what the last failed handshake logged
  std::thread worker_;
  bool troubleSaid_ = false;
  std::map<std::string, std::string> retained_;
  std::vector<Message> waiting_;  // sent at the next connect
  std::map<int, Message> inFlight_;  // by message id, until acknowledged
};

}  // namespace tarvin::outlets
