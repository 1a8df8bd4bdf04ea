/*
 * Turns a TOML profile into a checked CollectProfile, or into one message naming the place of the
 * trouble. ReadCollectProfile screens the file, lets toml++ parse it and hands the root table to
 * ProfileReader, which descends table by table and checks keys and values as it goes. A fault
 * leaves the reader as an exception and becomes a Failure at that one boundary, so callers get no
 * half-filled profile. FindCollectProfile chooses a path but reads nothing, and Has and For answer
 * questions about the finished profile.
 */
#include "core/collect/CollectProfile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <toml++/toml.h>

#include "core/state/SettingsLocation.h"

namespace tarvin {
namespace {

// Actions matches names against this table through ActionName, so a new enumerator must be added
// in both places before a profile can use it.
constexpr std::array<CollectAction, 9> AllActions{CollectAction::Pdf,      CollectAction::Xlsx,
                                                  CollectAction::Csv,      CollectAction::Stats,
                                                  CollectAction::SyncTime, CollectAction::RestartLogging,
                                                  CollectAction::Notify,   CollectAction::Push,
                                                  CollectAction::Mqtt};
// The message for notify.timeout spells out 600 itself, so the two change together.
constexpr int LongestTimeout = 600;  // seconds
constexpr std::uintmax_t LargestProfile = 1 << 20;

// Thrown inside the parser only: the first fault found, with its place.
struct ProfileFault {
  std::string message;
};

// Holds just the path for messages; everything read goes into the profile that Read builds. The
// helpers take the dotted key along with the node, because a node knows its line but not its name.
class ProfileReader {
 public:
  explicit ProfileReader(std::filesystem::path file) : file_(std::move(file)) {}

  CollectProfile Read(const toml::table& root) {
    CollectProfile profile;
    profile.file = file_;
    // Refusing unknown names first means a misspelt table such as [notfy] is reported, not
    // silently skipped.
    Known(root, "", {"actions", "pdf", "xlsx", "csv", "notify", "push", "mqtt", "limits", "loggers"});
    const toml::node* actions = root.get("actions");
    if (actions == nullptr) Fault(1, "actions", "is required (the actions to run after the download, in order)");
    profile.actions = Actions(*actions);
    profile.pdfFolder = ReportFolder(root, "pdf");
    profile.xlsxFolder = ReportFolder(root, "xlsx");
    profile.csvFolder = ReportFolder(root, "csv");
    if (const toml::node* notify = root.get("notify")) profile.notify = Notify(TableAt(*notify, "notify"));
    if (const toml::node* push = root.get("push")) profile.pushTo = PushTo(TableAt(*push, "push"));
    if (const toml::node* mqtt = root.get("mqtt")) profile.mqtt = Mqtt(TableAt(*mqtt, "mqtt"));
    if (const toml::node* limits = root.get("limits")) Limits(TableAt(*limits, "limits"), profile);
    if (const toml::node* loggers = root.get("loggers")) Loggers(TableAt(*loggers, "loggers"), profile);
    // These two checks wait until the tables are read, since they compare the action list with
    // other settings. The pdf, xlsx, csv and push actions get no such check: their settings are
    // optional, and unset has a meaning of its own.
    if (profile.Has(CollectAction::Notify) && profile.notify.webhook.empty() && !profile.notify.email) {
      Fault(*actions, "actions", "notify needs [notify] webhook or [notify.email]");
    }
    if (profile.Has(CollectAction::Mqtt) && !profile.mqtt) Fault(*actions, "actions", "mqtt needs [mqtt] url");
    return profile;
  }

 private:
  [[noreturn]] void Fault(std::uint32_t line, const std::string& key, const std::string& what) const {
    throw ProfileFault{file_.string() + ":" + std::to_string(line) + ": " + key + ": " + what + "."};
  }
  [[noreturn]] void Fault(const toml::node& node, const std::string& key, const std::string& what) const {
    Fault(node.source().begin.line, key, what);
  }

  // Builds the dotted name: "limits" and "3" give "limits.3", while an empty table name leaves a
  // root key bare.
  static std::string Join(const std::string& table, std::string_view key) {
    return table.empty() ? std::string(key) : table + "." + std::string(key);
  }

  void Known(const toml::table& table, const std::string& name, std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : table) {
      if (std::find(keys.begin(), keys.end(), key.str()) == keys.end()) {
        Fault(key.source().begin.line, Join(name, key.str()), "unknown key");
      }
    }
  }

  const toml::table& TableAt(const toml::node& node, const std::string& key) const {
    if (!node.is_table()) Fault(node, key, "must be a table");
    return *node.as_table();
  }

  // An empty string is refused so that it cannot pass for an unset value: the webhook check in
  // Read, for one, takes empty to mean absent.
  std::string Text(const toml::node& node, const std::string& key) const {
    const auto* text = node.as_string();
    if (text == nullptr) Fault(node, key, "must be a string");
    if (text->get().empty()) Fault(node, key, "must not be empty");
    return text->get();
  }

  // A URL of `scheme`:// or, with TLS, `scheme`s://.
  std::string Address(const toml::node& node, const std::string& key, const std::string& scheme) const {
    std::string text = Text(node, key);
    if (text.rfind(scheme + "://", 0) != 0 && text.rfind(scheme + "s://", 0) != 0) {
      Fault(node, key, "must be an " + scheme + ":// or " + scheme + "s:// address");
    }
    return text;
  }

  // A relative path would depend on the working directory of whichever process reads the profile,
  // hence the refusal. Whether the path exists is not checked here.
  std::filesystem::path Path(const toml::node& node, const std::string& key) const {
    std::filesystem::path path = Text(node, key);
    if (!path.is_absolute()) Fault(node, key, "must be an absolute path");
    return path;
  }

  std::vector<std::string> Texts(const toml::node& node, const std::string& key) const {
    const toml::array* array = node.as_array();
    if (array == nullptr) Fault(node, key, "must be an array of strings");
    std::vector<std::string> texts;
    for (const toml::node& item : *array) texts.push_back(Text(item, key));
    if (texts.empty()) Fault(node, key, "must name at least one");
    return texts;
  }

  double Number(const toml::node& node, const std::string& key) const {
    if (const auto* whole = node.as_integer()) return static_cast<double>(whole->get());
    const auto* real = node.as_floating_point();
    // TOML also allows inf and nan. A nan would slip past the low-above-high test in Limits, as
    // comparisons with it are false.
    if (real == nullptr || !std::isfinite(real->get())) Fault(node, key, "must be a number");
    return real->get();
  }

  // An empty array is valid and gives an empty list; only a missing key is refused, by Read.
  std::vector<CollectAction> Actions(const toml::node& node) const {
    const toml::array* array = node.as_array();
    if (array == nullptr) Fault(node, "actions", "must be an array of action names");
    std::vector<CollectAction> actions;
    for (const toml::node& item : *array) {
      const std::string name = Text(item, "actions");
      const auto* found = std::find_if(AllActions.begin(), AllActions.end(),
                                       [&name](CollectAction action) { return name == ActionName(action); });
      if (found == AllActions.end()) {
        Fault(item, "actions",
              "\"" + name + "\" is not an action (pdf, xlsx, csv, stats, sync-time, restart-logging, notify, push, mqtt)");
      }
      if (std::find(actions.begin(), actions.end(), *found) != actions.end()) {
        Fault(item, "actions", "\"" + name + "\" is listed twice");
      }
      actions.push_back(*found);
    }
    return actions;
  }

  // Gives nullopt both for a missing table and for one without folder, so an empty [pdf] table
  // changes nothing.
  std::optional<std::filesystem::path> ReportFolder(const toml::table& root, const char* name) const {
    const toml::node* node = root.get(name);
    if (node == nullptr) return std::nullopt;
    const toml::table& table = TableAt(*node, name);
    Known(table, name, {"folder"});
    const toml::node* folder = table.get("folder");
    if (folder == nullptr) return std::nullopt;
    return Path(*folder, Join(name, "folder"));
  }

  NotifySettings Notify(const toml::table& table) const {
    Known(table, "notify", {"when", "webhook", "token_file", "ca_file", "timeout", "email"});
    NotifySettings notify;
    if (const toml::node* when = table.get("when")) {
      static const std::map<std::string, NotifyWhen> conditions{{"always", NotifyWhen::Always},
                                                                {"excursion", NotifyWhen::Excursion},
                                                                {"incomplete", NotifyWhen::Incomplete},
                                                                {"failure", NotifyWhen::Failure}};
      const auto found = conditions.find(Text(*when, "notify.when"));
      if (found == conditions.end()) Fault(*when, "notify.when", "must be always, excursion, incomplete or failure");
      notify.when = found->second;
    }
    if (const toml::node* webhook = table.get("webhook")) notify.webhook = Address(*webhook, "notify.webhook", "http");
    if (const toml::node* token = table.get("token_file")) notify.tokenFile = Path(*token, "notify.token_file");
    if (const toml::node* authority = table.get("ca_file")) notify.caFile = Path(*authority, "notify.ca_file");
    if (const toml::node* timeout = table.get("timeout")) {
      const auto* seconds = timeout->as_integer();
      // The range is tested on toml++'s 64-bit integer, before the cast to int could cut a huge
      // value down into range. A float such as 30.0 is refused.
      if (seconds == nullptr || seconds->get() < 1 || seconds->get() > LongestTimeout) {
        Fault(*timeout, "notify.timeout", "must be a whole number of seconds from 1 to 600");
      }
      notify.timeoutSeconds = static_cast<int>(seconds->get());
    }
    if (const toml::node* email = table.get("email")) notify.email = Mail(TableAt(*email, "notify.email"));
    return notify;
  }

  MailSettings Mail(const toml::table& table) const {
    Known(table, "notify.email", {"smtp", "from", "to", "user", "password_file", "starttls", "ca_file"});
    MailSettings mail;
    // Must come before the reads below, which dereference table.get() for these three keys without
    // a null check. The table's own line is reported, as a missing key has none.
    for (const char* required : {"smtp", "from", "to"}) {
      if (table.get(required) == nullptr) {
        Fault(table.source().begin.line, Join("notify.email", required), "is required");
      }
    }
    mail.smtp = Address(*table.get("smtp"), "notify.email.smtp", "smtp");
    mail.from = Text(*table.get("from"), "notify.email.from");
    mail.to = Texts(*table.get("to"), "notify.email.to");
    if (const toml::node* user = table.get("user")) mail.user = Text(*user, "notify.email.user");
    if (const toml::node* password = table.get("password_file")) {
      mail.passwordFile = Path(*password, "notify.email.password_file");
    }
    // Left out, the key keeps the default of true; the string "false" is refused, not converted.
    if (const toml::node* starttls = table.get("starttls")) {
      const auto* flag = starttls->as_boolean();
      if (flag == nullptr) Fault(*starttls, "notify.email.starttls", "must be true or false");
      mail.starttls = flag->get();
    }
    if (const toml::node* authority = table.get("ca_file")) mail.caFile = Path(*authority, "notify.email.ca_file");
    return mail;
  }

  std::optional<std::string> PushTo(const toml::table& table) const {
    Known(table, "push", {"to"});
    const toml::node* to = table.get("to");
    // An empty [push] table counts the same as none, unlike [mqtt], where url is required once the
    // table appears.
    if (to == nullptr) return std::nullopt;
    return Text(*to, "push.to");
  }

  MqttSettings Mqtt(const toml::table& table) const {
    Known(table, "mqtt", {"url", "topic_prefix", "user", "password_file", "ca_file"});
    const toml::node* url = table.get("url");
    if (url == nullptr) Fault(table.source().begin.line, "mqtt.url", "is required");
    MqttSettings mqtt;
    mqtt.url = Address(*url, "mqtt.url", "mqtt");
    if (const toml::node* prefix = table.get("topic_prefix")) mqtt.topicPrefix = Text(*prefix, "mqtt.topic_prefix");
    if (const toml::node* user = table.get("user")) mqtt.user = Text(*user, "mqtt.user");
    if (const toml::node* password = table.get("password_file")) {
      mqtt.passwordFile = Path(*password, "mqtt.password_file");
    }
    if (const toml::node* ca = table.get("ca_file")) mqtt.caFile = Path(*ca, "mqtt.ca_file");
    return mqtt;
  }

  // Finds or creates the logger's entry, so [limits] and [loggers] tables for one serial number
  // fill the same LoggerOverrides. Map references stay valid as further serials are added.
  LoggerOverrides& Overrides(CollectProfile& profile, const toml::key& serial, const std::string& table) const {
    if (serial.str().empty() || serial.str().size() > 10) {
      Fault(serial.source().begin.line, Join(table, serial.str()), "a serial number has 1 to 10 characters");
    }
    return profile.loggers[std::string(serial.str())];
  }

  void Limits(const toml::table& table, CollectProfile& profile) const {
    for (const auto& [serial, node] : table) {
      const std::string name = Join("limits", serial.str());
      LoggerOverrides& overrides = Overrides(profile, serial, "limits");
      // Set before the channels are read, so an empty table still marks this logger as having
      // limits of its own.
      overrides.hasLimits = true;
      for (const auto& [channel, pair] : TableAt(node, name)) {
        const std::string key = Join(name, channel.str());
        const std::string digits(channel.str());
        // Exactly one character is allowed, so "0", "9", "10" and "01" all fail, and the index
        // below stays within 0 to 7.
        const bool numbered = digits.size() == 1 && digits[0] >= '1' && digits[0] <= '8';
        if (!numbered) Fault(channel.source().begin.line, key, "channels are numbered 1 to 8");
        const toml::array* bounds = pair.as_array();
        if (bounds == nullptr || bounds->size() != 2) Fault(pair, key, "must be [low, high]");
        const ChannelLimits limits{Number(*bounds->get(0), key), Number(*bounds->get(1), key)};
        if (limits.low > limits.high) Fault(pair, key, "the low limit is above the high limit");
        overrides.limits[static_cast<std::size_t>(digits[0] - '1')] = limits;
      }
    }
  }

  void Loggers(const toml::table& table, CollectProfile& profile) const {
    for (const auto& [serial, node] : table) {
      const std::string name = Join("loggers", serial.str());
      const toml::table& settings = TableAt(node, name);
      Known(settings, name, {"folder", "to"});
      LoggerOverrides& overrides = Overrides(profile, serial, "loggers");
      if (const toml::node* folder = settings.get("folder")) overrides.folder = Path(*folder, Join(name, "folder"));
      if (const toml::node* to = settings.get("to")) overrides.to = Texts(*to, Join(name, "to"));
    }
  }

  std::filesystem::path file_;
};

}  // namespace

const char* ActionName(CollectAction action) {
  switch (action) {
    case CollectAction::Pdf: return "pdf";
    case CollectAction::Xlsx: return "xlsx";
    case CollectAction::Csv: return "csv";
    case CollectAction::Stats: return "stats";
    case CollectAction::SyncTime: return "sync-time";
    case CollectAction::RestartLogging: return "restart-logging";
    case CollectAction::Notify: return "notify";
    case CollectAction::Push: return "push";
    case CollectAction::Mqtt: return "mqtt";
  }
  return "";
}

bool CollectProfile::Has(CollectAction action) const {
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The serial must match the profile's key exactly. The pointer leads into this profile's map, so
// it must not outlive the profile or the entry.
const LoggerOverrides* CollectProfile::For(const std::string& serial) const {
  const auto found = loggers.find(serial);
  return found == loggers.end() ? nullptr : &found->second;
}

Result<CollectProfile> ReadCollectProfile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    return Failure{"Cannot read the collection profile " + file.string() + ": " +
                   (error ? error.message() : std::string("not a file")) + "."};
  }
  // The size is tested before parse_file loads the contents into memory.
  const auto size = std::filesystem::file_size(file, error);
  if (error || size > LargestProfile) {
    return Failure{file.string() + ": a collection profile is a small text file; this one is not."};
  }
  try {
    const toml::table root = toml::parse_file(file.string());
    return ProfileReader(file).Read(root);
  } catch (const toml::parse_error& fault) {
    return Failure{file.string() + ":" + std::to_string(fault.source().begin.line) + ": " +
                   std::string(fault.description()) + "."};
  } catch (const ProfileFault& fault) {
    return Failure{fault.message};
  }
}

std::optional<std::filesystem::path> FindCollectProfile(const std::filesystem::path& named,
                                                        const std::filesystem::path& systemFolder) {
  // Returned without looking at the disk: a wrong name then fails in ReadCollectProfile instead of
  // quietly giving way to another profile.
  if (!named.empty()) return named;
  std::error_code error;
  const std::filesystem::path user = UserSettingsFolder();
  // An empty folder is skipped because joining it with "collect.toml" would give a relative path,
  // looked up in the working directory. An error from exists counts as not there.
  if (!user.empty() && std::filesystem::exists(user / "collect.toml", error)) return user / "collect.toml";
  if (std::filesystem::exists(systemFolder / "collect.toml", error)) return systemFolder / "collect.toml";
  return std::nullopt;
}

}  // namespace tarvin
