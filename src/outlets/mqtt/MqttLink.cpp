#include "outlets/mqtt/MqttLink.h"

#include <mosquitto.h>

#include <algorithm>

namespace tarvin::outlets {
namespace {

constexpr int KeepAliveSeconds = 30;
constexpr int Qos = 1;
constexpr std::chrono::seconds MaxRetryDelay{60};
// How long one turn of the loop waits for the socket; a publish from
// another thread wakes it at once, so this bounds only how late a stop is seen.
constexpr int LoopTimeoutMs = 200;
// How long a DISCONNECT may take to leave at the end.
constexpr std::chrono::seconds DisconnectLimit{2};

// libmosquitto keeps global state (its TLS setup) that is made once a process.
void InitialiseOnce() {
  static const int initialised = mosquitto_lib_init();
  (void)initialised;
}

// "OpenSSL Error[0]: error:0A000086:SSL routines::certificate verify
// failed" says "certificate verify failed".
std::string OpenSslReason(std::string_view logged) {
  const std::size_t reason = logged.rfind("::");
  return std::string(reason == std::string_view::npos ? logged : logged.substr(reason + 2));
}

}  // namespace

MqttLink::MqttLink(const MqttTarget& target, const std::string& clientId, const Will& will,
                   std::function<void(const std::string&)> notice)
    : target_(target), notice_(std::move(notice)) {
  InitialiseOnce();
  handle_ = mosquitto_new(clientId.c_str(), true, this);
  if (handle_ == nullptr) {
    std::lock_guard lock(mutex_);
    SayLocked("cannot be used (out of memory)", true);
    return;
  }
  mosquitto_int_option(handle_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
  // A sample is a burst of small messages: Nagle's algorithm would hold all
  // but the first until the broker acknowledged it.
  mosquitto_int_option(handle_, MOSQ_OPT_TCP_NODELAY, 1);
  // Run() drives the loop; publishes from other threads only wake it.
  mosquitto_threaded_set(handle_, true);
  mosquitto_connect_callback_set(handle_, OnConnect);
  mosquitto_disconnect_callback_set(handle_, OnDisconnect);
  mosquitto_publish_callback_set(handle_, OnPublish);
  mosquitto_log_callback_set(handle_, OnLog);
  if (!target_.user.empty()) {
    mosquitto_username_pw_set(handle_, target_.user.c_str(),
                              target_.password.empty() ? nullptr : target_.password.c_str());
  }
  if (target_.tls) {
    const char* caFile = target_.caFile.empty() ? nullptr : target_.caFile.c_str();
    const char* caPath = target_.caFile.empty() ? "/etc/ssl/certs" : nullptr;
    if (const int rc = mosquitto_tls_set(handle_, caFile, caPath, nullptr, nullptr, nullptr); rc != MOSQ_ERR_SUCCESS) {
      std::lock_guard lock(mutex_);
      SayLocked(std::string("cannot be reached with TLS (") + mosquitto_strerror(rc) + ")", true);
      return;
    }
  }
  if (!will.topic.empty()) {
    mosquitto_will_set(handle_, will.topic.c_str(), static_cast<int>(will.payload.size()), will.payload.data(), Qos,
                       true);
  }
  worker_ = std::thread([this] { Run(); });
}

void MqttLink::Run() {
  std::unique_lock lock(mutex_);
  for (std::chrono::seconds delay{1}; !stopping_;) {
    reached_ = false;
    lock.unlock();
    {
      std::lock_guard fault(faultMutex_);
      tlsFault_.clear();
    }
    int rc = mosquitto_connect_async(handle_, target_.host.c_str(), target_.port, KeepAliveSeconds);
    // At the end, the loop runs on only to send the DISCONNECT.
    auto running = [this, deadline = std::chrono::steady_clock::time_point::max()]() mutable {
      if (!stopping_) return true;
      if (deadline == std::chrono::steady_clock::time_point::max()) {
        deadline = std::chrono::steady_clock::now() + DisconnectLimit;
      }
      return disconnecting_ && std::chrono::steady_clock::now() < deadline;
    };
    while (rc == MOSQ_ERR_SUCCESS && running()) rc = mosquitto_loop(handle_, LoopTimeoutMs, 1);
    // errno may be what the text of MOSQ_ERR_ERRNO is made from.
    const std::string why = mosquitto_strerror(rc);
    lock.lock();
    if (stopping_) break;
    if (reached_) delay = std::chrono::seconds{1};
    SayLocked(TroubleLocked(why), true);
    settled_.wait_for(lock, delay, [this] { return stopping_.load(); });
    delay = std::min(delay * 2, MaxRetryDelay);
  }
}

std::string MqttLink::TroubleLocked(const std::string& why) {
  std::string tls;
  {
    std::lock_guard fault(faultMutex_);
    tls = tlsFault_;
  }
  if (!tls.empty()) {
    return "fails the TLS handshake (" + tls + "; its certificate is checked against " +
           (target_.caFile.empty() ? "the system's authorities" : "the authorities in " + target_.caFile) + ")";
  }
  if (reached_) return "cannot be reached (the connection was lost: " + why + ")";
  return "cannot be reached (" + why + ")";
}

MqttLink::~MqttLink() {
  {
    std::lock_guard lock(mutex_);
    // Said before the stop, so the loop stays for the DISCONNECT.
    disconnecting_ = connected_;
    stopping_ = true;
  }
  settled_.notify_all();
  if (handle_ == nullptr) return;
  if (disconnecting_ && mosquitto_disconnect(handle_) != MOSQ_ERR_SUCCESS) disconnecting_ = false;
  if (worker_.joinable()) worker_.join();
  mosquitto_destroy(handle_);
}

void MqttLink::SayLocked(const std::string& text, bool trouble) {
  if (trouble) {
    if (troubleSaid_) return;
    troubleSaid_ = true;
    if (notice_) {
      notice_("The MQTT broker " + target_.Shown() + " " + text +
              "; what is published waits, and the connection is retried with back-off.");
    }
  } else if (troubleSaid_) {
    troubleSaid_ = false;
    if (notice_) notice_(text);
  }
}

void MqttLink::PublishLocked(const Message& message) {
  int id = 0;
  const int rc = mosquitto_publish(handle_, &id, message.topic.c_str(), static_cast<int>(message.payload.size()),
                                   message.payload.data(), Qos, message.retain);
  if (rc == MOSQ_ERR_SUCCESS) {
    inFlight_[id] = message;
  } else if (!message.retain) {
    waiting_.push_back(message);
  }
}

void MqttLink::Retain(const std::string& topic, const std::string& payload) {
  std::lock_guard lock(mutex_);
  retained_[topic] = payload;
  if (connected_) PublishLocked({topic, payload, true});
}

void MqttLink::Send(const std::string& topic, const std::string& payload) {
  std::lock_guard lock(mutex_);
  if (connected_) {
    PublishLocked({topic, payload, false});
  } else {
    waiting_.push_back({topic, payload, false});
  }
}

bool MqttLink::Flush(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return settled_.wait_for(lock, limit, [this] { return inFlight_.empty() && waiting_.empty() && connected_; });
}

bool MqttLink::Connected() {
  std::lock_guard lock(mutex_);
  return connected_;
}

void MqttLink::OnConnect(mosquitto*, void* self, int rc) {
  auto& link = *static_cast<MqttLink*>(self);
  std::lock_guard lock(link.mutex_);
  if (rc != 0) {
    link.SayLocked(std::string("refused the connection (") + mosquitto_connack_string(rc) + ")", true);
    return;
  }
  link.connected_ = true;
  link.reached_ = true;
  link.SayLocked("The MQTT broker " + link.target_.Shown() + " is reached again; publishing goes on.", false);
  // What the broker may have missed (it may also have lost its retained
  // messages), and what was given while it was away.
  for (const auto& [topic, payload] : link.retained_) link.PublishLocked({topic, payload, true});
  std::vector<Message> waiting;
  waiting.swap(link.waiting_);
  for (const Message& message : waiting) link.PublishLocked(message);
  link.settled_.notify_all();
}

void MqttLink::OnDisconnect(mosquitto*, void* self, int) {
  auto& link = *static_cast<MqttLink*>(self);
  std::lock_guard lock(link.mutex_);
  link.connected_ = false;
  // What was not acknowledged goes again at the next connect (retained
  // messages are sent from retained_ anyway).
  for (const auto& [id, message] : link.inFlight_) {
    if (!message.retain) link.waiting_.push_back(message);
  }
  link.inFlight_.clear();
}

void MqttLink::OnPublish(mosquitto*, void* self, int mid) {
  auto& link = *static_cast<MqttLink*>(self);
  std::lock_guard lock(link.mutex_);
  link.inFlight_.erase(mid);
  if (link.inFlight_.empty()) link.settled_.notify_all();
}

void MqttLink::OnLog(mosquitto*, void* self, int level, const char* text) {
  if (level != MOSQ_LOG_ERR || text == nullptr) return;
  const std::string_view logged(text);
  if (!logged.starts_with("OpenSSL Error")) return;
  auto& link = *static_cast<MqttLink*>(self);
  std::lock_guard fault(link.faultMutex_);
  // The first is the cause; what follows it is the aftermath.
  if (link.tlsFault_.empty()) link.tlsFault_ = OpenSslReason(logged);
}

}  // namespace tarvin::outlets

