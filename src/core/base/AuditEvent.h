#pragma once
#include <string>

namespace tarvin {

// Something a user did that the audit trail keeps: a change to a logger, a
// download, a record file renamed, an excursion acknowledged. The action is
// one of the trail's names ("config-write", "delete-logs", "download", ...);
// the details are a JSON object text, never holding a password or a key.
struct AuditEvent {
  std::string action;
  std::string serial;   // the logger's, when one is involved
  std::string details = "{}";
  std::string record;   // SHA-256 (hex) of the record file it concerns, if any
};

// Where the core hands its audit events; the logger session installs the one
// that writes them into the archive.
class AuditSink {
 public:
  virtual ~AuditSink() = default;
  // Whether the change may go ahead: false when a reason is required and
  // none was given (the sink has said so to the user). Records the event
  // when it may.
  virtual bool RecordChange(const AuditEvent& event) = 0;
  // Records what is not a change the user may be asked a reason for (a
  // download's save).
  virtual void Record(const AuditEvent& event) = 0;
};

}  // namespace tarvin
