#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "outlets/mqtt/LiveTopics.h"
#include "outlets/mqtt/MqttLink.h"

namespace tarvin::outlets {

// A realtime run on MQTT: at the start the Home Assistant discovery message
// of each channel and "online" on the availability topic (whose last will
// is "offline", so a run killed or cut off shows as offline too), then each
// sample as the retained state of each channel.
class LivePublisher {
 public:
  LivePublisher(const MqttTarget& target, std::string prefix, LiveLogger logger,
                std::function<void(const std::string&)> notice);
  // One sample taken at `utc`: one value a channel, in channel order.
  void Publish(std::int64_t utc, std::span<const float> values);
  // "offline", then waits up to `limit` for the broker to take everything;
  // false when it did not.
  bool Finish(std::chrono::milliseconds limit);

 private:
  std::string prefix_;
  LiveLogger logger_;
  MqttLink link_;
};

// What collect calls after a download: `summary` (JSON) to
// <prefix>/<serial>/download, not retained, QoS 1. Fails when the broker did
// not take it within `limit`.
Result<void> PublishDownloadSummary(const MqttTarget& target, std::string_view prefix, std::string_view serial,
                                    const std::string& summary, std::chrono::milliseconds limit);

}  // namespace tarvin::outlets
