#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/Result.h"

namespace tarvin {

// One report of a collection run, as every outlet sends it.
struct Notification {
  // The same for every delivery of this report (serial number and download
  // time), so a receiver can drop a repeated one.
  std::string key;
  std::string json;     // the collection summary
  std::string subject;  // one line
  std::string text;     // the summary in words
  std::filesystem::path attachment;  // the PDF report; empty when none was made
  // Mail recipients chosen for this logger; empty: the mail settings' own.
  std::vector<std::string> to;
};

// Somewhere a notification goes: a webhook, a mail server. Each is one
// small class among the outlets.
class NotificationOutlet {
 public:
  virtual ~NotificationOutlet() = default;
  // "webhook", "email": names the outbox entries it leaves.
  virtual const char* Channel() const = 0;
  // Delivered, or why not; never names a secret.
  virtual Result<void> Deliver(const Notification& notification) = 0;
};

}  // namespace tarvin
