/*
 * Publishes a realtime run and download summaries over MqttLink. A LivePublisher announces the
 * channels and then "online" when constructed, sends states through Publish, and closes with
 * Finish. PublishDownloadSummary instead opens a link for a single message and waits for it.
 */
#include "outlets/mqtt/LivePublisher.h"

#include <unistd.h>

namespace tarvin::outlets {
namespace {

constexpr const char* Online = "online";
constexpr const char* Offline = "offline";

// Unique on the broker: two runs for the same logger must not throw each
// other off.
std::string ClientId(std::string_view serial) {
  return "tarvin-" + std::string(serial) + "-" + std::to_string(::getpid());
}

}  // namespace

// link_ is built from prefix_ and logger_, so those two must stay declared ahead of it in the
// class.
LivePublisher::LivePublisher(const MqttTarget& target, std::string prefix, LiveLogger logger,
                             std::function<void(const std::string&)> notice)
    : prefix_(std::move(prefix)),
      logger_(std::move(logger)),
      link_(target, ClientId(logger_.topicSerial), {AvailabilityTopic(prefix_, logger_), Offline}, std::move(notice)) {
  for (const LiveChannel& channel : logger_.channels) {
    link_.Retain(DiscoveryTopic(logger_, channel.index), DiscoveryPayload(prefix_, logger_, channel));
  }
  link_.Retain(AvailabilityTopic(prefix_, logger_), Online);
}

// The shorter of the two lists decides: 2 values for 3 channels update the first two and leave the
// third's retained state as it was.
void LivePublisher::Publish(std::int64_t utc, std::span<const float> values) {
  for (std::size_t c = 0; c < logger_.channels.size() && c < values.size(); ++c) {
    const LiveChannel& channel = logger_.channels[c];
    link_.Retain(StateTopic(prefix_, logger_, channel.index), StatePayload(utc, values[c], channel.unit));
  }
}

bool LivePublisher::Finish(std::chrono::milliseconds limit) {
  // A broker sends the last will when a connection breaks off, not after an orderly disconnect, so
  // a normal end has to say "offline" itself.
  link_.Retain(AvailabilityTopic(prefix_, logger_), Offline);
  return link_.Flush(limit);
}

Result<void> PublishDownloadSummary(const MqttTarget& target, std::string_view prefix, std::string_view serial,
                                    const std::string& summary, std::chrono::milliseconds limit) {
  // Declared outside the block below because the link's callback writes to it; the block's end
  // destroys the link before the text is read.
  std::string trouble;
  bool taken = false;
  {
    MqttLink link(target, "tarvin-collect-" + std::to_string(::getpid()), {},
                  [&trouble](const std::string& text) {
                    // Keeps the first trouble reported; later ones do not replace it.
                    if (trouble.empty()) trouble = text;
                  });
    link.Send(DownloadTopic(prefix, serial), summary);
    taken = link.Flush(limit);
  }
  // The link's thread is gone: `trouble` is ours alone now.
  if (!taken) {
    return Failure{trouble.empty() ? "The MQTT broker " + target.Shown() + " did not take the summary in time."
                                   : trouble};
  }
  return {};
}

}  // namespace tarvin::outlets
