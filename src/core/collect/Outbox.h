#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/collect/Notification.h"

namespace tarvin {

// Notifications that could not be delivered, one file each in `outbox/` of
// the data folder, until a later run delivers them. An entry is removed only
// once delivered, so each goes out once however often it is retried.
class Outbox {
 public:
  explicit Outbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Keeps the notification for `channel`; a failure says why.
  Result<void> Keep(const std::string& channel, const Notification& notification) const;

  struct Waiting {
    std::string channel;
    Notification notification;
    std::filesystem::path file;
  };
  // The entries waiting, oldest first. Files that are not entries are
  // left alone and named in `unreadable`.
  std::vector<Waiting> List(std::vector<std::string>* unreadable = nullptr) const;
  // After delivery.
  bool Remove(const Waiting& entry) const;
  bool Empty() const;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

// What one run delivered: each outlet's outcome in words, and how many
// notifications wait in the outbox afterwards.
struct DeliveryReport {
  bool allDelivered = true;
  std::vector<std::string> lines;
};

// Tries each outlet; what fails goes to the outbox.
DeliveryReport DeliverOrKeep(const Notification& notification, const std::vector<NotificationOutlet*>& outlets,
                             const Outbox& outbox);

// Delivers what waits in the outbox through the outlet of its channel; an
// entry whose channel has no outlet now stays.
DeliveryReport RetryOutbox(const Outbox& outbox, const std::vector<NotificationOutlet*>& outlets);

}  // namespace tarvin
