/*
 * Gathers the metadata that goes with fresh readings from the logger state and one given moment.
 * The wall-clock time is turned into epoch seconds once, and the UTC offset and the zone name are
 * both looked up for that value, so they refer to the same moment.
 */
#include "core/operations/CaptureMetadata.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"

namespace tarvin {

std::string LocalZoneName(std::time_t at) {
  // POSIX allows a colon before the zone, so ":Europe/Berlin" gives "Europe/Berlin".
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') return tz[0] == ':' ? tz + 1 : tz;
  std::error_code error;
  const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
  constexpr std::string_view ZoneFolder = "zoneinfo/";
  // A link to "/usr/share/zoneinfo/Europe/Berlin" gives "Europe/Berlin"; if the link cannot be
  // read, the abbreviation below is used.
  if (const std::size_t found = target.rfind(ZoneFolder); !error && found != std::string::npos) {
    return target.substr(found + ZoneFolder.size());
  }
  std::tm parts{};
  if (localtime_r(&at, &parts) == nullptr || parts.tm_zone == nullptr) return {};
  return parts.tm_zone;
}

RecordMetadata DescribeCapture(const LoggerState& state, const LocalTime& now) {
  RecordMetadata metadata;
  const std::time_t at = EpochSeconds(now, ClockZone::Local);
  std::tm parts{};
  if (localtime_r(&at, &parts) != nullptr) metadata.utcOffsetSeconds = static_cast<std::int32_t>(parts.tm_gmtoff);
  metadata.zone = LocalZoneName(at);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  metadata.downloadedAt = stamp;
  metadata.program = "Tarvin " TARVIN_VERSION;
  metadata.model = ShownText({state.ModelText.data(), state.ModelText.size()});
  metadata.firmware = ShownText({state.FirmwareText.data(), state.FirmwareText.size()});
  metadata.deviceType = state.DeviceTypeCode;
  // Limits read from a logger with another serial number are left out.
  if (state.ReadLimitsSerial == state.SerialNumber) metadata.limits = state.ReadLimits;
  return metadata;
}

}  // namespace tarvin
