#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"
#include "core/state/Readings.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::outlets {

// A logger as MQTT subscribers (Home Assistant among them) see it.
struct LiveChannel {
  int index = 0;  // from 1
  std::string name;
  std::string unit;         // as Home Assistant spells it where it knows the quantity ("°C", "%", "ppm")
  std::string deviceClass;  // "temperature", "humidity", ...; empty where none fits
};

struct LiveLogger {
  std::string serial;       // as the logger gives it
  std::string topicSerial;  // the same, with what a topic or an id cannot hold as '_'
  std::string name;
  std::string model;
  std::string firmware;
  std::vector<LiveChannel> channels;
};

// The logger in `state` (connected, its configuration read).
LiveLogger DescribeLiveLogger(const LoggerState& state);

// A topic prefix must be one or more levels without wildcards.
Result<void> CheckTopicPrefix(std::string_view prefix);

// <prefix>/<serial>/<n>/state: {"ts": "YYYY-MM-DDThh:mm:ssZ", "value": v, "unit": "..."}, retained.
std::string StateTopic(std::string_view prefix, const LiveLogger& logger, int channel);
std::string StatePayload(std::int64_t utc, float value, std::string_view unit);
// <prefix>/<serial>/availability: "online", or "offline" (also the last will).
std::string AvailabilityTopic(std::string_view prefix, const LiveLogger& logger);
// homeassistant/sensor/tarvin_<serial>_<n>/config, retained: the sensor's
// discovery message.
std::string DiscoveryTopic(const LiveLogger& logger, int channel);
std::string DiscoveryPayload(std::string_view prefix, const LiveLogger& logger, const LiveChannel& channel);
// <prefix>/<serial>/download: a download's summary, not retained.
std::string DownloadTopic(std::string_view prefix, std::string_view serial);

// UTC seconds as "YYYY-MM-DDThh:mm:ssZ".
std::string UtcText(std::int64_t utc);

}  // namespace tarvin::outlets
