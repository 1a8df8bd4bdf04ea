/*
 * Builds the audit events for writes to a logger's accessories; recording them is left to the
 * caller. For GSM, GPRS and WiFi, the settings held in the state and those about to be written
 * both become JSON, which WriteEvent packs into the details of one event. The old values come from
 * the state, so an event must be built before the new settings are stored there.
 */
#include "core/accessory/AccessoryAudit.h"

#include <nlohmann/json.hpp>

#include "core/base/Cp936.h"
#include "core/operations/LoggerAudit.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

using Json = nlohmann::ordered_json;

AuditEvent WriteEvent(const LoggerState& state, std::string_view accessory, Json old, Json written) {
  Json details = {{"accessory", accessory}};
  // A null side is left out, so AccessoryWriteEvent yields details that hold the accessory's name
  // alone.
  if (!old.is_null()) details["old"] = std::move(old);
  if (!written.is_null()) details["new"] = std::move(written);
  // The replace handler keeps bytes that are not valid UTF-8 from making dump throw.
  return LoggerAuditEvent(state, "accessory-write", details.dump(-1, ' ', false, Json::error_handler_t::replace));
}

Json GsmJson(const GsmSettings& gsm) {
  return {{"numbers", {ShownText(gsm.numbers[0]), ShownText(gsm.numbers[1]), ShownText(gsm.numbers[2])}},
          {"interval_s", gsm.intervalSeconds}};
}

Json GprsJson(const GprsSettings& gprs) {
  return {{"ip", ShownText(gprs.ip)}, {"port", ShownText(gprs.port)}, {"apn", ShownText(gprs.apn)}};
}

Json WifiJson(const WifiSettings& wifi) {
  return {{"mode", wifi.mode},         {"channel", wifi.channel},     {"protocol", wifi.protocol},
          {"network", wifi.networkMode}, {"server_port", wifi.port},  {"server_address", wifi.serverAddress},
          {"ssid", wifi.ssid},         {"address_mode", wifi.addressMode}, {"ip", wifi.ip},
          {"netmask", wifi.netmask},   {"gateway", wifi.gateway},     {"dns", wifi.dns}};
}

}  // namespace

AuditEvent GsmWriteEvent(const LoggerState& state, const GsmSettings& written) {
  return WriteEvent(state, "gsm", GsmJson(state.Gsm), GsmJson(written));
}

AuditEvent GprsWriteEvent(const LoggerState& state, const GprsSettings& written) {
  return WriteEvent(state, "gprs", GprsJson(state.Gprs), GprsJson(written));
}

AuditEvent WifiWriteEvent(const LoggerState& state, const WifiSettings& written) {
  Json shown = WifiJson(written);
  // Compared here because WifiJson leaves the key out of both sides.
  shown["key_changed"] = written.key != state.Wifi.key;
  return WriteEvent(state, "wifi", WifiJson(state.Wifi), std::move(shown));
}

AuditEvent AccessoryWriteEvent(const LoggerState& state, std::string_view accessory) {
  return WriteEvent(state, accessory, nullptr, nullptr);
}

}  // namespace tarvin
