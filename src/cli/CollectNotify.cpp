/*
 * Turns collect's JSON summary into a notification, decides whether one is due, and builds the
 * outlets and the outbox it passes through. The summary is the single source for the subject, the
 * text and the attached JSON, so they agree. Its keys are read through const access, which
 * requires each of them to exist: an unknown value has to be present as null, not left out.
 */
#include "cli/CollectNotify.h"

#include <iostream>

#include "core/base/LocalClockText.h"
#include "core/state/LoggerState.h"
#include "outlets/MailOutlet.h"
#include "outlets/WebhookOutlet.h"

namespace tarvin::cli {
namespace {

// Strings come out without their JSON quotes and null becomes a dash; other values keep their JSON
// form, so 12 gives "12".
std::string Text(const nlohmann::ordered_json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "-";
  return value.dump();
}

std::string Subject(const nlohmann::ordered_json& summary) {
  std::string subject = "Tarvin: logger " + Text(summary["serial"]) + ", ";
  // A failed download ends the subject here, without counts. Otherwise 120 readings and 2
  // excursions with `complete` false end in "120 readings, 2 excursions, incomplete".
  if (!summary["error"].is_null()) return subject + "download failed";
  subject += Text(summary["readings"]) + " readings, " + Text(summary["excursions"]["count"]) + " excursions";
  return summary["complete"] == true ? subject : subject + ", incomplete";
}

std::string Body(const nlohmann::ordered_json& summary) {
  std::string text = "Logger " + Text(summary["serial"]) + " (" + Text(summary["model"]) + ")\n";
  if (!summary["error"].is_null()) text += "The download failed: " + Text(summary["error"]) + "\n";
  text += "Record file: " + Text(summary["file"]) + "\n";
  text += "Readings: " + Text(summary["readings"]) + (summary["complete"] == true ? "" : " (incomplete)") + "\n";
  text += "Excursions: " + Text(summary["excursions"]["count"]) + "\n";
  for (const auto& e : summary["excursions"]["list"]) {
    text += "  channel " + Text(e["channel"]) + " " + Text(e["side"]) + " from " + Text(e["start"]) + " to " +
            Text(e["end"]) + " (" + Text(e["duration_s"]) + " s), peak " + Text(e["peak"]) + "\n";
  }
  // The index counts from 0 and the printed channel from 1; null entries are skipped without
  // renumbering, so a value at index 1 after a null is still channel 2.
  for (std::size_t c = 0; c < summary["mkt"].size(); ++c) {
    if (!summary["mkt"][c].is_null()) {
      text += "Mean kinetic temperature, channel " + std::to_string(c + 1) + ": " + Text(summary["mkt"][c]) + "\n";
    }
  }
  for (const auto& action : summary["actions"]) {
    text += Text(action["name"]) + (action["ok"] == true ? ": " : " failed: ") + Text(action["detail"]) + "\n";
  }
  return text;
}

}  // namespace

std::vector<std::unique_ptr<NotificationOutlet>> MakeOutlets(const NotifySettings& settings) {
  std::vector<std::unique_ptr<NotificationOutlet>> outlets;
  if (!settings.webhook.empty()) outlets.push_back(std::make_unique<outlets::WebhookOutlet>(settings));
  if (settings.email) outlets.push_back(std::make_unique<outlets::MailOutlet>(*settings.email, settings.timeoutSeconds));
  return outlets;
}

// The pointers are borrowed, so `outlets` must outlive them.
std::vector<NotificationOutlet*> Pointers(const std::vector<std::unique_ptr<NotificationOutlet>>& outlets) {
  std::vector<NotificationOutlet*> pointers;
  for (const auto& outlet : outlets) pointers.push_back(outlet.get());
  return pointers;
}

Outbox DataFolderOutbox(const LoggerState& state) { return Outbox(std::filesystem::path(state.DataFolder) / "outbox"); }

bool NotifyWanted(NotifyWhen when, const nlohmann::ordered_json& summary) {
  const bool failed = !summary["error"].is_null();
  // A failure counts as incomplete, and so does any `complete` other than true. The conditions
  // therefore nest: a failed download meets all four, while a complete one with 3 excursions meets
  // only Always and Excursion.
  const bool incomplete = failed || summary["complete"] != true;
  switch (when) {
    case NotifyWhen::Always: return true;
    case NotifyWhen::Excursion: return incomplete || summary["excursions"]["count"] != 0;
    case NotifyWhen::Incomplete: return incomplete;
    case NotifyWhen::Failure: return failed;
  }
  // Reached only by a value outside the enumerators above, which notifies rather than staying
  // silent.
  return true;
}

Notification MakeNotification(const nlohmann::ordered_json& summary, const std::string& report,
                              const CollectProfile& profile) {
  Notification notification;
  const std::string serial = Text(summary["serial"]);
  // The key joins serial and download time; without a download time the current local time, to the
  // second, takes its place.
  notification.key = serial + "-" + (summary["downloaded_at"].is_string() ? Text(summary["downloaded_at"]) : LocalClockText("%Y%m%d%H%M%S"));
  notification.json = summary.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  notification.subject = Subject(summary);
  notification.text = Body(summary);
  notification.attachment = report;
  // Without overrides for this serial number `to` keeps its default.
  if (const LoggerOverrides* overrides = profile.For(serial)) notification.to = overrides->to;
  return notification;
}

void PrintDelivery(const DeliveryReport& report, const char* prefix) {
  for (const std::string& line : report.lines) std::cerr << prefix << line << '\n';
}

}  // namespace tarvin::cli
