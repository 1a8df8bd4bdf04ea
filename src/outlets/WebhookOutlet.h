#pragma once
#include <string>

#include "core/collect/CollectProfile.h"
#include "core/collect/Notification.h"

namespace tarvin::outlets {

// POSTs the collection summary as JSON to the profile's webhook, with an
// Idempotency-Key header and, when the profile names a token file, the token
// as a bearer credential; an https:// one's certificate is checked against
// the profile's authority or the system's. Anything but a 2xx answer is a
// failure.
class WebhookOutlet : public NotificationOutlet {
 public:
  explicit WebhookOutlet(const NotifySettings& settings) : settings_(settings) {}
  const char* Channel() const override { return "webhook"; }
  Result<void> Deliver(const Notification& notification) override;

 private:
  NotifySettings settings_;
};

}  // namespace tarvin::outlets
