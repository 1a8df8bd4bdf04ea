/*
 * Sends the requests that change a logger: deleting its logs, switching its run mode and restoring
 * its factory setting. Each operation first checks that the logger in view allows it, then records
 * the change in the audit trail, and only then builds the request in LoggerState. ExpectedReply
 * and RxFrame are adjusted between building and sending, and SendAndWait comes after them because
 * it puts the frame on its way. A refusal, a cancelled question or a failed audit entry returns
 * false with no request sent.
 */
#include "core/operations/DeviceOperations.h"

#include <algorithm>
#include <optional>

#include "core/operations/LoggerAudit.h"
#include "core/operations/SaveCapture.h"
#include "core/operations/DeviceOperationRules.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr const char* DeleteTitle = "Delete";

// The delete rules of the logger in view; null when it has none.
const DeviceOperationRules* RulesOf(const Engine& engine) {
  const FamilyProfile* profile = engine.Profile();
  return profile != nullptr ? profile->operations : nullptr;
}

void ClearRxFrame(LoggerState& s) { std::fill(s.RxFrame.begin(), s.RxFrame.end(), std::uint8_t{0}); }

constexpr std::string_view DeleteUnanswered = "The logger did not answer the delete request.";

// Sends the request in TxFrame and waits for its acknowledgement on timer 2.
void SendAndWait(Engine& engine, std::uint32_t waitMs, std::uint32_t retries, std::string_view unanswered) {
  engine.SendFrame();
  engine.ArmReplyTimer(waitMs, retries, unanswered);
}

// Whether the user chose the manual logs; nullopt when cancelled.
std::optional<bool> AskWhichLogs(Engine& engine, const DeleteRule& rule) {
  if (!rule.asksWhichLogs) {
    // Here false is not a refusal: it means Yes to the ordinary delete. A No becomes nullopt, so
    // callers must test the optional before its value.
    if (!engine.GetHost().AskYesNo(rule.question, DeleteTitle)) return std::nullopt;
    return false;
  }
  switch (engine.GetHost().AskThreeWay("Please make sure to delete the logs from the logger.", DeleteTitle, "Auto",
                                       "Manu")) {
    case ThreeWayAnswer::First: return false;
    case ThreeWayAnswer::Second: return true;
    case ThreeWayAnswer::Cancel: break;
  }
  return std::nullopt;
}

}  // namespace

bool DeleteLogs(Engine& engine) {
  LoggerState& s = engine.State();
  const DeviceOperationRules* rules = RulesOf(engine);
  if (rules == nullptr || rules->deleteRule == nullptr) return false;
  // The rule depends on the device type, so a family with a delete function can still give nothing
  // for one of its loggers. This is settled before the user is asked.
  const std::optional<DeleteRule> rule = rules->deleteRule(s.DeviceTypeCode);
  if (!rule || !engine.CanDelete()) return false;
  const std::optional<bool> manual = AskWhichLogs(engine, *rule);
  if (!manual) return false;
  // This must stay ahead of the audit call below: DeleteManualLogs writes its own entry, and a
  // manual delete would otherwise also be logged as deleting all logs.
  if (*manual) return DeleteManualLogs(engine);
  if (!engine.AuditChange(LoggerAuditEvent(s, "delete-logs", R"({"logs":"all"})"))) return false;
  switch (rule->request) {
    case DeleteRequest::Auto: BuildDeleteAutoRequest(s); break;
    case DeleteRequest::Plain: BuildDeleteAllRequest(s); break;
    case DeleteRequest::Guarded: BuildGuardedDeleteAllRequest(s); break;
  }
  // Applied after the builder, so the rule has the last word on the reply code; 0 keeps the code
  // already in the state.
  if (rule->expectedReply != 0) s.ExpectedReply = rule->expectedReply;
  if (rule->clearsRxFrame) ClearRxFrame(s);
  SendAndWait(engine, rule->waitMs, rule->retries, DeleteUnanswered);
  if (rule->progressText != nullptr) engine.GetHost().ShowConnectProgress(rule->progressText);
  return true;
}

bool DeleteManualLogs(Engine& engine) {
  LoggerState& s = engine.State();
  const DeviceOperationRules* rules = RulesOf(engine);
  if (rules == nullptr || !rules->deletesManualLogs) return false;
  // No question is asked here; on the way through DeleteLogs the user has already picked Manu.
  if (!engine.AuditChange(LoggerAuditEvent(s, "delete-logs", R"({"logs":"manual"})"))) return false;
  BuildManualDeleteRequest(s);
  ClearRxFrame(s);
  SendAndWait(engine, 1300, 2, DeleteUnanswered);
  engine.GetHost().ShowConnectProgress("Delete Manu-logs...");
  return true;
}

bool SetLoggingMode(Engine& engine, LoggerMode mode) {
  LoggerState& s = engine.State();
  if (!engine.Offers(FamilyCommand::LoggingModes) || !engine.Connected()) return false;
  const char* modeName = mode == LoggerMode::Standby ? "standby" : mode == LoggerMode::Log ? "log" : "stop";
  if (!engine.AuditChange(LoggerAuditEvent(s, "mode", std::string(R"({"mode":")") + modeName + "\"}"))) return false;
  const bool standby = mode == LoggerMode::Standby;
  if (standby) {
    // Standby ends a realtime run; its readings are kept first.
    engine.GetScheduler().KillTimer(TimerId::Realtime);
    // Only a run that is still in the realtime state and holds readings is saved. A failed save is
    // shown to the user but does not stop the change to Standby.
    if (s.DeviceState == RunStateRealtime && s.ReadingCount > 0) {
      const Result<std::filesystem::path> saved = SaveCapture(engine);
      if (saved) {
        engine.GetHost().RecordSaved(saved.value().string(), SavedReadings::Realtime, true);
      } else {
        engine.GetHost().MessageDialog(saved.error());
      }
    }
  }
  BuildModeRequest(s, mode);
  // Notes the mode that was requested, before the logger has acknowledged it.
  s.LastModeSent = static_cast<std::uint8_t>(mode);
  s.ExpectedReply = 88;
  SendAndWait(engine, 1300, 2, "The logger did not answer the change of its run mode.");
  if (standby) s.RealtimeRunning = false;
  return true;
}

bool RestoreFactorySetting(Engine& engine) {
  LoggerState& s = engine.State();
  if (!engine.Offers(FamilyCommand::FactoryReset) || !engine.CanRestoreFactory()) return false;
  if (!engine.GetHost().AskYesNo("Do you want to restore factory setting?", DeleteTitle)) return false;
  if (!engine.AuditChange(LoggerAuditEvent(s, "factory-reset"))) return false;
  BuildFactoryResetRequest(s);
  s.ExpectedReply = 154;
  SendAndWait(engine, 2600, 2, "The logger did not answer the factory reset.");
  return true;
}

}  // namespace tarvin
