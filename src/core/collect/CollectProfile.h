#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Result.h"
#include "core/state/ChannelLimits.h"
#include "core/state/Limits.h"

namespace tarvin {

// What collect does after a download, in the order the profile lists them.
enum class CollectAction { Pdf, Xlsx, Csv, Stats, SyncTime, RestartLogging, Notify, Push, Mqtt };

// The action's name as profiles and reports spell it.
const char* ActionName(CollectAction action);

// When a notification goes out.
enum class NotifyWhen { Always, Excursion, Incomplete, Failure };

struct MailSettings {
  std::string smtp;  // smtp://host:port or smtps://host:port
  std::string from;
  std::vector<std::string> to;
  std::string user;
  std::filesystem::path passwordFile;
  // Plain smtp:// URLs are upgraded with STARTTLS (and refused without it)
  // unless this is false.
  bool starttls = true;
  // The authority that signed the mail server's certificate; empty: the
  // system's authorities.
  std::filesystem::path caFile;
};

struct NotifySettings {
  NotifyWhen when = NotifyWhen::Always;
  std::string webhook;
  std::filesystem::path tokenFile;  // sent as "Authorization: Bearer <token>"
  // The authority that signed the webhook's certificate; empty: the system's.
  std::filesystem::path caFile;
  int timeoutSeconds = 30;
  std::optional<MailSettings> email;
};

// Where the download summary goes on MQTT.
struct MqttSettings {
  std::string url;  // mqtt://host[:port] or mqtts://host[:port]
  std::string topicPrefix = "tarvin";
  std::string user;
  std::filesystem::path passwordFile;  // its first line is the password
  std::filesystem::path caFile;        // TLS: the authority of the broker's certificate
};

using ProfileLimits = std::array<std::optional<ChannelLimits>, MaxChannels>;

// What one logger (by serial number) does differently.
struct LoggerOverrides {
  ProfileLimits limits{};
  bool hasLimits = false;
  std::optional<std::filesystem::path> folder;  // reports (pdf, xlsx, csv)
  std::vector<std::string> to;                  // mail recipients instead of [notify.email] to
};

struct CollectProfile {
  // Where it was read from; empty for the built-in one (download only).
  std::filesystem::path file;
  std::vector<CollectAction> actions;
  // Folders of the reports; unset: beside the record file.
  std::optional<std::filesystem::path> pdfFolder;
  std::optional<std::filesystem::path> xlsxFolder;
  std::optional<std::filesystem::path> csvFolder;
  NotifySettings notify;
  // The fleet server of push; unset: push_to in tarvin.conf.
  std::optional<std::string> pushTo;
  std::optional<MqttSettings> mqtt;
  std::map<std::string, LoggerOverrides> loggers;

  bool Has(CollectAction action) const;
  // The overrides of the logger with this serial number, or none.
  const LoggerOverrides* For(const std::string& serial) const;
};

// Parses the profile in `file`. A syntax error, an unknown key, a value of
// the wrong type or range, or a missing required value fails with the file,
// the line and the key.
Result<CollectProfile> ReadCollectProfile(const std::filesystem::path& file);

// The profile to use: `named` when given (it must exist), else the first of
// $XDG_CONFIG_HOME/tarvin/collect.toml (~/.config when unset) and
// /etc/tarvin/collect.toml that exists; none when neither does.
std::optional<std::filesystem::path> FindCollectProfile(const std::filesystem::path& named,
                                                        const std::filesystem::path& systemFolder = "/etc/tarvin");

}  // namespace tarvin
