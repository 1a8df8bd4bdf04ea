#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/collect/CollectProfile.h"
#include "core/collect/Notification.h"
#include "core/collect/Outbox.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

// The outlets the profile's [notify] names: its webhook, its mail server.
std::vector<std::unique_ptr<NotificationOutlet>> MakeOutlets(const NotifySettings& settings);
std::vector<NotificationOutlet*> Pointers(const std::vector<std::unique_ptr<NotificationOutlet>>& outlets);

// The outbox in the data folder of `state`.
Outbox DataFolderOutbox(const LoggerState& state);

// Whether `summary` (collect's JSON) meets the profile's condition: always;
// excursion (an excursion, or an incomplete or failed download); incomplete
// (an incomplete or failed download); failure (a failed download).
bool NotifyWanted(NotifyWhen when, const nlohmann::ordered_json& summary);

// The notification of `summary`, with the PDF report when one was made and
// the recipients chosen for the logger.
Notification MakeNotification(const nlohmann::ordered_json& summary, const std::string& report,
                              const CollectProfile& profile);

// Prints each line of a delivery on standard error after `prefix`.
void PrintDelivery(const DeliveryReport& report, const char* prefix);

}  // namespace tarvin::cli
