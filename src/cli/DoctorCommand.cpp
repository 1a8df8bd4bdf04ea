/*
 * Checks whether this computer is ready for loggers and reports it as text or JSON. Examine
 * gathers the findings into a DoctorReport: each port with the result of a trial opening, the udev
 * rule, and whether the settings and record folders can be written. The printers only read that
 * report. Its Ready() is the one verdict behind the closing line, the JSON "ready" field and the
 * exit status, so a new requirement belongs there.
 */
#include "cli/DoctorCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliContext.h"
#include "core/link/CSerialPort.h"
#include "core/link/PortEnumeration.h"
#include "core/records/RecordFolderMove.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"

namespace tarvin::cli {
namespace {

constexpr const char* UdevRuleName = "70-tarvin.rules";

struct DoctorOptions {
  std::vector<std::string> ports;
  bool json = false;
};

// The access converts to true when the port could be opened; otherwise its detail is the reason
// shown to the user.
struct PortCheck {
  std::string port;
  std::string kind;
  OpenResult access;
};

struct FolderCheck {
  std::string path;
  bool writable = false;
};

struct DoctorReport {
  std::vector<PortCheck> ports;
  std::optional<std::filesystem::path> udevRule;
  FolderCheck settings;
  FolderCheck data;
  // Record folders of an earlier version whose files move at the next save.
  std::vector<std::filesystem::path> formerRecords;

  // With no ports at all, all_of is true, so a computer without a logger plugged in can still be
  // ready. One port that cannot be opened makes it false. A missing udev rule or waiting former
  // records do not count.
  bool Ready() const {
    return settings.writable && data.writable &&
           std::all_of(ports.begin(), ports.end(), [](const PortCheck& p) { return static_cast<bool>(p.access); });
  }
};

// The folders udev reads its rules from.
std::optional<std::filesystem::path> FindUdevRule() {
  // Searched in this order and the first hit is reported, so a copy in /etc hides one installed by
  // a package.
  const std::array<std::filesystem::path, 4> folders{"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/lib/udev/rules.d",
                                                     "/lib/udev/rules.d"};
  for (const std::filesystem::path& folder : folders) {
    // With an error code, a folder that is missing or cannot be read counts as not holding the
    // rule; the other overload would throw.
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / UdevRuleName, ec)) return folder / UdevRuleName;
  }
  return std::nullopt;
}

DoctorReport Examine(const CommonOptions& common, const DoctorOptions& options) {
  DoctorReport report;
  for (const PortCandidate& port : EnumeratePorts()) {
    report.ports.push_back({port.path, std::string(PortKindName(port.kind)), ProbePort(port.path)});
  }
  for (const std::string& port : options.ports) {
    // Ports named by the user are added only if their exact text is not listed yet. This also
    // drops a repeat: "--port /dev/ttyS0" given twice is probed once, since the first is in the
    // list by then. Another path to the same device is a separate entry.
    const bool listed = std::any_of(report.ports.begin(), report.ports.end(),
                                    [&](const PortCheck& check) { return check.port == port; });
    if (!listed) report.ports.push_back({port, "named", ProbePort(port)});
  }
  report.udevRule = FindUdevRule();
  const std::filesystem::path settingsFolder = SettingsFolderOf(SettingsPath(common));
  report.settings = {settingsFolder.string(), IsWritableOrCreatable(settingsFolder)};
  const std::unique_ptr<LoggerState> state = MakeCliState(common);
  const std::filesystem::path records = RecordFolder(*state);
  // Shows the data folder but tests the record folder derived from it, because that is where
  // readings are saved.
  report.data = {state->DataFolder, IsWritableOrCreatable(records)};
  // Looked for only when the user did not choose a data folder; with one given, the list stays
  // empty.
  if (common.dataFolder.empty()) {
    report.formerRecords = FormerRecordFoldersWaiting(state->DataFolder, CurrentStandardFolders());
  }
  return report;
}

void PrintJson(const DoctorReport& report) {
  nlohmann::json ports = nlohmann::json::array();
  for (const PortCheck& check : report.ports) {
    // The reason is written for openable ports too, so readers should go by "openable" and not by
    // whether a reason is present.
    ports.push_back(nlohmann::json{{"port", check.port},
                                   {"kind", check.kind},
                                   {"openable", static_cast<bool>(check.access)},
                                   {"reason", check.access.detail}});
  }
  nlohmann::json formerRecords = nlohmann::json::array();
  for (const std::filesystem::path& folder : report.formerRecords) formerRecords.push_back(folder.string());
  // "writable" covers the two folders only, while "ready" also needs the ports. The rule's path is
  // null when no rule was found, and both branches are wrapped as json because a conditional needs
  // one common type.
  const nlohmann::json out = {
      {"ports", ports},
      {"udev_rule", report.udevRule.has_value()},
      {"udev_rule_path", report.udevRule ? nlohmann::json(report.udevRule->string()) : nlohmann::json(nullptr)},
      {"settings_folder", report.settings.path},
      {"settings_folder_writable", report.settings.writable},
      {"data_folder", report.data.path},
      {"data_folder_writable", report.data.writable},
      {"writable", report.settings.writable && report.data.writable},
      {"former_record_folders", formerRecords},
      {"ready", report.Ready()}};
  std::cout << out.dump(2) << '\n';
}

const char* Writable(bool writable) { return writable ? "writable" : "NOT writable: Tarvin cannot save here"; }

void PrintText(const DoctorReport& report) {
  std::cout << "Ports:\n";
  // Only a hint: an empty list does not make the verdict negative.
  if (report.ports.empty()) {
    std::cout << "  none found. Plug a logger in (it appears as /dev/ttyACM* or /dev/ttyUSB*) and run this again.\n";
  }
  for (const PortCheck& check : report.ports) {
    std::cout << "  " << check.port << " (" << check.kind << "): "
              << (check.access ? std::string("can be opened") : check.access.detail) << '\n';
  }
  if (report.udevRule) {
    std::cout << "Mass-storage logger access rule: installed (" << report.udevRule->string() << ")\n";
  } else {
    std::cout << "Mass-storage logger access rule: not installed. Only the mass-storage logger needs it; install\n"
                 "  Tarvin's package, or copy "
              << UdevRuleName << " to /etc/udev/rules.d and run: sudo udevadm trigger\n";
  }
  std::cout << "Settings folder: " << report.settings.path << " (" << Writable(report.settings.writable) << ")\n"
            << "Data folder: " << report.data.path << " (" << Writable(report.data.writable) << ")\n";
  // Prints nothing when no former folder is waiting. The target is worked out from the data folder
  // in the report, as no logger state is kept after Examine.
  for (const std::filesystem::path& folder : report.formerRecords) {
    std::cout << "Record files of an earlier version in " << folder.string() << " move to "
              << RecordFolder(report.data.path).string() << "\n  when Tarvin next starts (the window, or a tarvin-cli command that saves records).\n";
  }
  std::cout << (report.Ready() ? "Everything Tarvin needs is in place.\n"
                               : "Something Tarvin needs is missing: see above.\n");
}

void RunDoctor(const CommonOptions& common, const DoctorOptions& options) {
  const DoctorReport report = Examine(common, options);
  if (options.json) {
    PrintJson(report);
  } else {
    PrintText(report);
  }
  // Set for both output forms, so a script can rely on the exit status alone: 0 when ready, 1
  // otherwise.
  SetExitStatus(report.Ready() ? 0 : 1);
}

}  // namespace

void AddDoctorCommand(CLI::App& app, const CommonOptions& common) {
  // Shared with the callback, which runs after this function has returned and needs the parsed
  // values.
  auto options = std::make_shared<DoctorOptions>();
  CLI::App* command =
      app.add_subcommand("doctor", "Check what Tarvin needs: port access, the udev rule, settings and data folders");
  command->add_option("--port", options->ports, "Also check this serial device (may be given more than once)");
  command->add_flag("--json", options->json, "Print the findings as JSON");
  command->callback([&common, options] { RunDoctor(common, *options); });
}

}  // namespace tarvin::cli
