#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "core/archive/AuditTrail.h"
#include "core/base/AuditEvent.h"
#include "core/base/Result.h"

namespace tarvin {

struct LoggerState;

// Appends `event` to the audit trail in the archive of `dataFolder`, as done
// now by this operating-system user on this host, signed with this
// installation's key (SealingKey.h). A failure says why in words for the user.
Result<AuditEntry> RecordAuditEvent(const std::string& dataFolder, const AuditEvent& event,
                                    const std::string& reason = {});

// The event of a record file renamed ("rename", to `renamedTo`), deleted
// ("delete-file") or imported ("import") by the user, tied to the file's
// SHA-256; made while the file is still there.
AuditEvent RecordFileEvent(std::string action, const std::filesystem::path& file,
                           const std::filesystem::path& renamedTo = {});

// The audit sink of a logger session: writes each event into the archive of
// the state's data folder. Before a change it asks the front end for a
// reason (the window asks the user when the settings require one, the
// command line gives --reason) and refuses the change when one is required
// and none comes. A trail that cannot be written never stops the work; the
// user is told why, once a session.
class ArchiveAuditSink : public AuditSink {
 public:
  // The reason for a change of `action`; `required` when the settings ask
  // for one. Empty for none.
  using ReasonSource = std::function<std::string(const std::string& action, bool required)>;
  using Teller = std::function<void(const std::string& text)>;

  ArchiveAuditSink(const LoggerState& state, ReasonSource reasons, Teller tell)
      : state_(state), reasons_(std::move(reasons)), tell_(std::move(tell)) {}

  bool RecordChange(const AuditEvent& event) override;
  void Record(const AuditEvent& event) override { Write(event, {}); }

  // What downloads are recorded as: "download", "collect" for the
  // unattended collection, "replay" for a dump decoded again.
  void NameDownloadsAs(std::string action) { downloadAction_ = std::move(action); }

 private:
  void Write(const AuditEvent& event, const std::string& reason);

  const LoggerState& state_;
  ReasonSource reasons_;
  Teller tell_;
  std::string downloadAction_ = "download";
  bool failureTold_ = false;
};

// The message a change without the reason the settings require is refused with.
inline constexpr const char* ReasonRequiredText =
    "A reason is required for every change (the setting \"Require a reason for every change\"); nothing was changed.";

}  // namespace tarvin
