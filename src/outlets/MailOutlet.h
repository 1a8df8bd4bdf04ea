#pragma once
#include <string>
#include <vector>

#include "core/collect/CollectProfile.h"
#include "core/collect/Notification.h"

namespace tarvin::outlets {

// Mails the summary as text, with the PDF report attached when one was
// made, over SMTP: STARTTLS on smtp:// unless the profile turns it off, TLS
// from the start on smtps://; the server's certificate is checked against
// the profile's authority or the system's; the password comes from the
// profile's file.
class MailOutlet : public NotificationOutlet {
 public:
  // Sent to the notification's recipients, else the settings' own.
  MailOutlet(const MailSettings& settings, int timeoutSeconds) : settings_(settings), timeoutSeconds_(timeoutSeconds) {}
  const char* Channel() const override { return "email"; }
  Result<void> Deliver(const Notification& notification) override;

 private:
  MailSettings settings_;
  int timeoutSeconds_;
};

}  // namespace tarvin::outlets
