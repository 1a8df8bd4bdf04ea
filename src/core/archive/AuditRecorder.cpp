/*
 * Turns events into signed audit entries in the archive of a data folder. ArchiveAuditSink settles
 * the reason for a change first, then passes the event through Write to RecordAuditEvent, which
 * adds the time, user, host and program version and appends the entry. The archive is opened anew
 * for each event, so the sink holds no database between them.
 */
#include "core/archive/AuditRecorder.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/archive/Archive.h"
#include "core/crypto/InstallationKey.h"
#include "core/crypto/SealingKey.h"
#include "core/records/RecordSeal.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

std::string UserName() {
  std::array<char, 1024> buffer{};
  passwd entry{};
  passwd* found = nullptr;
  // The effective user is looked up in the system's user database first; the environment, which
  // can be set to anything, is asked only when that gives no name.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr) {
    return found->pw_name;
  }
  if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0') return user;
  return "uid " + std::to_string(geteuid());
}

std::string HostName() {
  std::array<char, 256> name{};
  // gethostname need not end a shortened name with a zero, so the last byte of the zeroed buffer
  // is kept out of its reach.
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return name.data();
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

Result<AuditEntry> RecordAuditEvent(const std::string& dataFolder, const AuditEvent& event, const std::string& reason) {
  // The key comes first: without one the archive is not even opened.
  const SealKeyFetch key = FetchSealKey();
  if (!key.key) {
    return Failure{"The audit trail cannot be signed: " +
                   (key.failure.empty() ? std::string("this installation has no key.") : key.failure)};
  }
  Result<Archive> archive = Archive::Open(Archive::PathIn(dataFolder));
  if (!archive) return Failure{archive.error()};
  AuditEntry entry;
  entry.time = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                   .count();
  entry.user = UserName();
  entry.host = HostName();
  entry.version = TARVIN_VERSION;
  entry.serial = event.serial;
  entry.action = event.action;
  entry.details = event.details;
  entry.reason = reason;
  entry.record = event.record;
  Result<AuditEntry> appended = AppendAuditEntry(archive->Database(), *key.key, std::move(entry));
  if (!appended) return Failure{"The audit trail in " + Archive::PathIn(dataFolder).string() +
                                " could not be written: " + appended.error()};
  return appended;
}

AuditEvent RecordFileEvent(std::string action, const std::filesystem::path& file,
                           const std::filesystem::path& renamedTo) {
  const Result<SealCheck> check = CheckRecordFileSeal(file, std::nullopt);
  // A file whose check fails still gets an event, with an empty hash.
  const std::string sha256 = check ? check->sha256 : std::string();
  nlohmann::ordered_json details = {{"file", file.string()}};
  if (!renamedTo.empty()) details["to"] = renamedTo.string();
  details["sha256"] = sha256;
  // A file name need not be valid UTF-8, and the default handler would throw on it; this one puts
  // in replacement characters.
  return {std::move(action), {}, details.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
          sha256};
}

bool ArchiveAuditSink::RecordChange(const AuditEvent& event) {
  const bool required = state_.RequireChangeReason;
  // The source is asked even when no reason is required, so one given voluntarily is recorded too.
  const std::string reason = reasons_ ? reasons_(event.action, required) : std::string();
  if (required && Blank(reason)) {
    if (tell_) tell_(ReasonRequiredText);
    return false;
  }
  // The entry is written before the caller is told to go ahead, and the answer is true even if
  // writing failed.
  Write(event, reason);
  return true;
}

void ArchiveAuditSink::Write(const AuditEvent& event, const std::string& reason) {
  // Without a key folder nothing is signed or sealed (a test's session).
  if (SealKeyFolder().empty()) return;
  AuditEvent named = event;
  // Works on a copy, so the caller's event keeps its action. Only "download" is renamed.
  if (named.action == "download") named.action = downloadAction_;
  const Result<AuditEntry> entry = RecordAuditEvent(state_.DataFolder, named, reason);
  if (!entry && !failureTold_ && tell_) {
    failureTold_ = true;
    tell_(entry.error());
  }
}

}  // namespace tarvin
