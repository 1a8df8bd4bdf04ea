/*
 * Shows the audit trail, verifies it, and switches the rule that every change needs a reason.
 * Listing and verifying open the archive and read its database, while the switch changes the
 * settings file and then records that change as an entry of its own. Verification takes its keys
 * from this installation and from the files named on the command line. A broken trail is a result
 * to print with a failing status, distinct from a check that could not be carried out.
 */
#include "cli/AuditCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/ArchiveAccess.h"
#include "cli/CliContext.h"
#include "cli/PublicKeyFile.h"
#include "core/archive/ArchiveTimes.h"
#include "core/archive/AuditRecorder.h"
#include "core/crypto/InstallationKey.h"
#include "core/state/LoggerState.h"
#include "core/state/Settings.h"
#include "core/state/SettingsLocation.h"

namespace tarvin::cli {
namespace {

using Json = nlohmann::ordered_json;

// Each subcommand has its own instance: keyFiles is filled only by verify and onOff only by
// require-reason.
struct AuditOptions {
  std::string serial;
  TimeWindow window;
  bool json = false;
  std::vector<std::string> keyFiles;
  std::string onOff;
};

Json DetailsJson(const std::string& text) {
  // Parsing with exceptions switched off yields a discarded value for text that is not JSON; such
  // text is then shown as a plain string. So {"a":1} becomes an object, while the bare word abc
  // stays "abc".
  Json details = Json::parse(text, nullptr, false);
  return details.is_discarded() ? Json(text) : details;
}

Json EntryJson(const AuditEntry& entry) {
  // An empty field is given as null, so a reader can tell that there is none without comparing
  // strings. The key itself is present in every entry.
  auto textOrNull = [](const std::string& text) { return text.empty() ? Json() : Json(text); };
  return {{"seq", entry.seq},
          {"time", Iso8601Text(entry.time, 0)},
          {"user", entry.user},
          {"host", entry.host},
          {"version", entry.version},
          {"serial", textOrNull(entry.serial)},
          {"action", entry.action},
          {"details", DetailsJson(entry.details)},
          {"reason", textOrNull(entry.reason)},
          {"hash", entry.hash},
          {"record", textOrNull(entry.record)},
          {"previous", textOrNull(entry.previous)},
          {"key", entry.key}};
}

void List(const CommonOptions& common, const AuditOptions& options) {
  AuditFilter filter;
  filter.serial = options.serial;
  // The window is typed in local time but converted to UTC for the filter, while the entries are
  // printed in UTC, so the printed hours can differ from those typed.
  if (!ParseWindow(options.window, filter.from, filter.to)) return;
  std::optional<Archive> archive = OpenArchive(common);
  if (!archive) return;
  const Result<std::vector<AuditEntry>> entries = AuditEntries(archive->Database(), filter);
  if (!entries) return Fail(entries.error());
  if (options.json) {
    Json list = Json::array();
    for (const AuditEntry& entry : entries.value()) list.push_back(EntryJson(entry));
    // Invalid UTF-8 in a stored text is replaced, where the default handling would throw and lose
    // the whole list.
    std::cout << Json{{"entries", list}}.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return;
  }
  for (const AuditEntry& entry : entries.value()) {
    std::cout << entry.seq << '\t' << Iso8601Text(entry.time, 0) << '\t' << Printable(entry.user) << '@'
              << Printable(entry.host) << '\t' << (entry.serial.empty() ? "-" : Printable(entry.serial)) << '\t'
              << entry.action << '\t' << Printable(entry.details);
    // The reason is an extra last column, present only when one was given.
    if (!entry.reason.empty()) std::cout << "\treason: " << Printable(entry.reason);
    std::cout << '\n';
  }
}

// This installation's own key (when it has made one) and those of --key.
std::optional<std::vector<PublicKey>> TrustedKeys(const CommonOptions& common, const AuditOptions& options) {
  std::vector<PublicKey> keys;
  // A failure here is not reported: without a key of its own, the installation simply adds none,
  // and the list may end up empty.
  if (Result<PublicKey> own = InstallationKey::PublicKeyIn(SettingsFolderOf(SettingsPath(common)))) {
    keys.push_back(own.value());
  }
  for (const std::string& file : options.keyFiles) {
    std::optional<PublicKey> key = ReadPublicKeyFile(file);
    // None means that a named file could not be used, which ends the command. It differs from an
    // empty list, with which verification still goes ahead.
    if (!key) return std::nullopt;
    keys.push_back(*key);
  }
  return keys;
}

void Verify(const CommonOptions& common, const AuditOptions& options) {
  const std::optional<std::vector<PublicKey>> keys = TrustedKeys(common, options);
  if (!keys) return;
  std::optional<Archive> archive = OpenArchive(common);
  if (!archive) return;
  const Result<AuditVerdict> verdict = VerifyAuditTrail(archive->Database(), *keys);
  if (!verdict) return Fail(verdict.error());
  // whole and broken come from the same optional: when no entry is broken, broken and problem are
  // both null.
  if (options.json) {
    const Json json = {{"checked", verdict->checked},
                       {"whole", !verdict->broken},
                       {"broken", verdict->broken ? Json(*verdict->broken) : Json()},
                       {"problem", verdict->broken ? Json(verdict->problem) : Json()}};
    std::cout << json.dump(2) << '\n';
  } else if (verdict->broken) {
    std::cout << verdict->problem << '\n';
  } else {
    std::cout << "The audit trail is whole: " << verdict->checked << " entries.\n";
  }
  // Set after either form of output, so the status is the same with and without --json.
  if (verdict->broken) SetExitStatus(ExitFailed);
}

// The setting is kept in the settings; turning it either way is itself an
// entry of the trail.
void RequireReason(const CommonOptions& common, const AuditOptions& options) {
  // The parser admits only on and off, so anything but "on" means off here.
  const bool on = options.onOff == "on";
  const std::filesystem::path settings = SettingsPath(common);
  // Read again without --data-folder, so the settings keep their own folder.
  auto stored = std::make_unique<LoggerState>();
  // The stored settings are loaded in full before the one field is changed, because saving writes
  // the state back and would otherwise replace the other settings with defaults.
  LoadSettings(*stored, settings);
  stored->RequireChangeReason = on;
  // Saving comes before recording, so a settings file that cannot be written leaves no entry
  // claiming a change.
  if (!SaveSettings(*stored, settings)) return Fail("Cannot write the settings " + settings.string() + ".");
  // The details are themselves JSON text, such as {"require_reason":true}, which DetailsJson turns
  // back into an object when the trail is listed.
  const Result<AuditEntry> entry = RecordAuditEvent(
      MakeCliState(common)->DataFolder, {"setting", {}, Json{{"require_reason", on}}.dump(), {}}, common.reason);
  if (!entry) return Fail(entry.error());
  std::cout << "A reason is " << (on ? "now" : "no longer") << " required for every change.\n";
}

}  // namespace

void AddAuditCommand(CLI::App& app, const CommonOptions& common) {
  CLI::App* audit = app.add_subcommand("audit", "The audit trail of changes, downloads and signatures");
  audit->require_subcommand(1);

  auto list = std::make_shared<AuditOptions>();
  CLI::App* listCommand = audit->add_subcommand("list", "List the audit trail's entries, oldest first");
  listCommand->add_option("--serial", list->serial, "Only this logger's entries");
  AddWindowOptions(*listCommand, list->window);
  listCommand->add_flag("--json", list->json, "Print JSON");
  listCommand->callback([&common, list] { List(common, *list); });

  auto verify = std::make_shared<AuditOptions>();
  CLI::App* verifyCommand =
      audit->add_subcommand("verify", "Check the hash chain and signatures; exit 1 naming the first broken entry");
  verifyCommand->add_option("--key", verify->keyFiles, "Public key (PEM) of another installation that wrote entries");
  verifyCommand->add_flag("--json", verify->json, "Print JSON");
  verifyCommand->callback([&common, verify] { Verify(common, *verify); });

  auto require = std::make_shared<AuditOptions>();
  CLI::App* requireCommand =
      audit->add_subcommand("require-reason", "Whether every change needs a reason (--reason, or asked in the window)");
  // Checking the word at parsing keeps any other spelling from reaching RequireReason, which would
  // take it as off.
  requireCommand->add_option("STATE", require->onOff, "on or off")->required()->check(CLI::IsMember({"on", "off"}));
  requireCommand->callback([&common, require] { RequireReason(common, *require); });
}

}  // namespace tarvin::cli
