#include "core/collect/Outbox.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/base/FileBytes.h"

namespace tarvin {
namespace {

constexpr std::size_t LargestEntry = 16u << 20;
constexpr const char* EntryExtension = ".notification";

// A key and channel as a file name: only letters, digits, '-' and '_', so
// no text from a logger can reach outside the folder.
std::string EntryName(const std::string& channel, const std::string& key) {
  std::string name = key + "." + channel;
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    if (!plain || (&c == &name.front() && c == '.')) c = '-';
  }
  return name + EntryExtension;
}

std::string Field(const nlohmann::json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

Result<void> Outbox::Keep(const std::string& channel, const Notification& notification) const {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) return Failure{"Cannot make the outbox " + folder_.string() + ": " + error.message() + "."};
  const nlohmann::json entry{{"channel", channel},
                             {"key", notification.key},
                             {"json", notification.json},
                             {"subject", notification.subject},
                             {"text", notification.text},
                             {"attachment", notification.attachment.string()},
                             {"to", notification.to}};
  const std::filesystem::path file = folder_ / EntryName(channel, notification.key);
  if (!WriteFileReplacing(file, entry.dump(2, ' ', false, nlohmann::json::error_handler_t::replace),
                          ExistingFile::Replace, &error)) {
    return Failure{"Cannot write " + file.string() + ": " + error.message() + "."};
  }
  return {};
}

std::vector<Outbox::Waiting> Outbox::List(std::vector<std::string>* unreadable) const {
  std::vector<Waiting> waiting;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
    if (item.path().extension() != EntryExtension || !item.is_regular_file(error)) continue;
    std::string bytes;
    nlohmann::json entry;
    if (ReadFileBytes(item.path(), LargestEntry, bytes) == FileReadStatus::Ok) {
      entry = nlohmann::json::parse(bytes, nullptr, false);
    }
    if (!entry.is_object() || Field(entry, "channel").empty() || Field(entry, "key").empty()) {
      if (unreadable != nullptr) unreadable->push_back(item.path().string());
      continue;
    }
    Notification kept{Field(entry, "key"), Field(entry, "json"), Field(entry, "subject"), Field(entry, "text"),
                      Field(entry, "attachment"), {}};
    if (const auto to = entry.find("to"); to != entry.end() && to->is_array()) {
      for (const auto& address : *to) {
        if (address.is_string()) kept.to.push_back(address.get<std::string>());
      }
    }
    waiting.push_back({Field(entry, "channel"), std::move(kept), item.path()});
  }
  std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) { return a.file < b.file; });
  return waiting;
}

bool Outbox::Remove(const Waiting& entry) const {
  std::error_code error;
  return std::filesystem::remove(entry.file, error);
}

bool Outbox::Empty() const { return List().empty(); }

DeliveryReport DeliverOrKeep(const Notification& notification, const std::vector<NotificationOutlet*>& outlets,
                             const Outbox& outbox) {
  DeliveryReport report;
  for (NotificationOutlet* outlet : outlets) {
    const Result<void> delivered = outlet->Deliver(notification);
    if (delivered) {
      report.lines.push_back(std::string(outlet->Channel()) + " delivered");
      continue;
    }
    report.allDelivered = false;
    const Result<void> kept = outbox.Keep(outlet->Channel(), notification);
    report.lines.push_back(std::string(outlet->Channel()) + " not delivered (" + delivered.error() + "); " +
                           (kept ? "kept in " + outbox.Folder().string() + " for the next run" : kept.error()));
  }
  return report;
}

DeliveryReport RetryOutbox(const Outbox& outbox, const std::vector<NotificationOutlet*>& outlets) {
  DeliveryReport report;
  std::vector<std::string> unreadable;
  for (const Outbox::Waiting& entry : outbox.List(&unreadable)) {
    const auto outlet = std::find_if(outlets.begin(), outlets.end(),
                                     [&entry](NotificationOutlet* o) { return entry.channel == o->Channel(); });
    if (outlet == outlets.end()) {
      report.allDelivered = false;
      report.lines.push_back(entry.file.string() + ": the profile has no " + entry.channel + " to send it to");
      continue;
    }
    const Result<void> delivered = (*outlet)->Deliver(entry.notification);
    if (delivered && outbox.Remove(entry)) {
      report.lines.push_back(entry.file.filename().string() + ": delivered");
    } else {
      report.allDelivered = false;
      report.lines.push_back(entry.file.filename().string() + ": " +
                             (delivered ? std::string("delivered, but it could not be removed") : delivered.error()));
    }
  }
  for (const std::string& file : unreadable) {
    report.allDelivered = false;
    report.lines.push_back(file + ": not a notification; left alone");
  }
  return report;
}

}  // namespace tarvin
