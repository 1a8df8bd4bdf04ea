/*
 * Turns a logger's state into the topics and JSON payloads that are published over MQTT.
 * DescribeLiveLogger gathers names, units and a topic-safe serial once, and the topic and payload
 * functions build on that description. The discovery payload names the state and availability
 * topics through the same functions that address the messages, so the two cannot drift apart.
 * Channel numbers in topics start at 1.
 */
#include "outlets/mqtt/LiveTopics.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/base/Cp936.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin::outlets {
namespace {

using Json = nlohmann::ordered_json;

// Written on one line, with UTF-8 kept as it is. Invalid bytes, possible in text from a device,
// become the replacement character; the default handler would throw.
std::string Dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Letters, digits, '-' and '_' pass; the rest (a '/', '+' or '#' would
// change the topic's meaning) becomes '_'.
std::string TopicSafe(std::string_view text) {
  // Works byte by byte: "a/b 1" becomes "a_b_1", and a letter of two UTF-8 bytes becomes two
  // underscores.
  std::string safe;
  for (const char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    safe += plain ? c : '_';
  }
  // An empty text would leave an empty level in the topic.
  return safe.empty() ? "_" : safe;
}

// The field is passed with its full size, so one filled to the end without a null is not read
// past.
template <std::size_t Size>
std::string Shown(const std::array<char, Size>& field) {
  return ShownText(std::string_view(field.data(), field.size()));
}

// The views refer to string literals, so they stay valid after QuantityOf returns.
struct Quantity {
  std::string_view deviceClass;
  std::string_view unit;
};

// The quantities Home Assistant knows, with the unit it expects; other kinds
// keep the logger's own unit and no class.
std::optional<Quantity> QuantityOf(std::uint8_t kind) {
  switch (kind) {
    case KindTemperature:
    case KindDewPoint: return Quantity{"temperature", "°C"};
    case KindFahrenheit: return Quantity{"temperature", "°F"};
    case KindHumidity: return Quantity{"humidity", "%"};
    case KindPpm: return Quantity{"carbon_dioxide", "ppm"};
    case KindPressure: return Quantity{"pressure", "mbar"};
    case KindDifferentialPressure: return Quantity{"pressure", "Pa"};
    case KindLux: return Quantity{"illuminance", "lx"};
    case KindVoltage: return Quantity{"voltage", "mV"};
    default: return std::nullopt;
  }
}

}  // namespace

LiveLogger DescribeLiveLogger(const LoggerState& state) {
  LiveLogger logger;
  logger.serial = Shown(state.SerialNumber);
  logger.topicSerial = TopicSafe(logger.serial);
  logger.name = Shown(state.LoggerName);
  logger.model = Shown(state.ModelText);
  logger.firmware = Shown(state.FirmwareText);
  // Bounded by MaxChannels, so a larger count in the state cannot lead past the channel arrays.
  const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  for (std::size_t c = 0; c < channels; ++c) {
    LiveChannel channel;
    channel.index = static_cast<int>(c + 1);
    channel.name = ShownText(state.ChannelNames[c]);
    if (channel.name.empty()) channel.name = "Channel " + std::to_string(c + 1);
    // For a known kind the unit comes from the table above and the logger's own unit text is not
    // used; otherwise deviceClass stays empty and DiscoveryPayload leaves it out.
    if (const std::optional<Quantity> quantity = QuantityOf(state.ChannelKinds[c])) {
      channel.deviceClass = quantity->deviceClass;
      channel.unit = quantity->unit;
    } else {
      channel.unit = ShownText(state.UnitText[c]);
    }
    logger.channels.push_back(std::move(channel));
  }
  return logger;
}

Result<void> CheckTopicPrefix(std::string_view prefix) {
  // The test for empty comes first because front() and back() need a character. "site1/tarvin"
  // passes; "/site1", "site1/" and "site1/+" are refused.
  if (prefix.empty() || prefix.front() == '/' || prefix.back() == '/' ||
      prefix.find_first_of("+#") != std::string_view::npos || prefix.find('\0') != std::string_view::npos) {
    return Failure{"The topic prefix \"" + std::string(prefix) +
                   "\" is not one: give one or more levels such as site1/tarvin, without +, # or a leading or "
                   "trailing /."};
  }
  return {};
}

// Seconds since 1970 in UTC: 0 gives "1970-01-01T00:00:00Z". That is 20 characters, which fits the
// buffer with its null.
std::string UtcText(std::int64_t utc) {
  const auto at = static_cast<std::time_t>(utc);
  std::tm parts{};
  gmtime_r(&at, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// With prefix "site1", topic serial "A1" and channel 2 this is "site1/A1/2/state".
std::string StateTopic(std::string_view prefix, const LiveLogger& logger, int channel) {
  return std::string(prefix) + "/" + logger.topicSerial + "/" + std::to_string(channel) + "/state";
}

std::string StatePayload(std::int64_t utc, float value, std::string_view unit) {
  // A missing reading is null, never a made-up number.
  return Dumped(Json{{"ts", UtcText(utc)},
                     {"value", std::isnan(value) ? Json(nullptr) : Json(static_cast<double>(value))},
                     {"unit", unit}});
}

std::string AvailabilityTopic(std::string_view prefix, const LiveLogger& logger) {
  return std::string(prefix) + "/" + logger.topicSerial + "/availability";
}

// This topic leaves out the configured prefix: Home Assistant listens for discovery under
// "homeassistant" by default.
std::string DiscoveryTopic(const LiveLogger& logger, int channel) {
  return "homeassistant/sensor/tarvin_" + logger.topicSerial + "_" + std::to_string(channel) + "/config";
}

std::string DiscoveryPayload(std::string_view prefix, const LiveLogger& logger, const LiveChannel& channel) {
  // Made from serial and channel alone, so a later run of the same logger updates the same entity
  // instead of adding another.
  const std::string id = "tarvin_" + logger.topicSerial + "_" + std::to_string(channel.index);
  // The state topic serves twice: the template picks the value out of the JSON, and the whole
  // object, with its time and unit, becomes the entity's attributes.
  Json config{{"name", channel.name},
              {"unique_id", id},
              {"object_id", id},
              {"state_topic", StateTopic(prefix, logger, channel.index)},
              {"value_template", "{{ value_json.value }}"},
              {"json_attributes_topic", StateTopic(prefix, logger, channel.index)},
              {"availability_topic", AvailabilityTopic(prefix, logger)},
              {"state_class", "measurement"}};
  // Absent details are left out instead of being sent as empty strings.
  if (!channel.unit.empty()) config["unit_of_measurement"] = channel.unit;
  if (!channel.deviceClass.empty()) config["device_class"] = channel.deviceClass;
  // The identifier has no channel number, so Home Assistant groups a logger's channels under one
  // device.
  Json device{{"identifiers", Json::array({"tarvin_" + logger.topicSerial})},
              {"name", logger.name.empty() ? logger.serial : logger.name},
              {"serial_number", logger.serial}};
  if (!logger.model.empty()) device["model"] = logger.model;
  if (!logger.firmware.empty()) device["sw_version"] = logger.firmware;
  config["device"] = device;
  return Dumped(config);
}

// Takes the serial as it is and makes it topic-safe here, unlike the functions above, which use
// the topicSerial prepared by DescribeLiveLogger. The same serial gives the same level either way.
std::string DownloadTopic(std::string_view prefix, std::string_view serial) {
  return std::string(prefix) + "/" + TopicSafe(serial) + "/download";
}

}  // namespace tarvin::outlets
