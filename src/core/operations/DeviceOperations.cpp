#include "core/operations/DeviceOperations.h"

#include <algorithm>
#include <optional>

#include "core/operations/CaptureMetadata.h"
#include "core/records/SaveReadings.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr const char* DeleteTitle = "Delete";
constexpr const char* DeleteQuestion = "Do you want to Delete all logs from memory?";
constexpr const char* DeleteQuestionLower = "Do you want to delete all logs from memory?";
// The Willow group resends its delete until the logger answers.
constexpr std::uint32_t ResendUntilAnswered = 4294967295u;

enum class DeleteRequest { Auto, Plain, Guarded };

struct DeleteRule {
  const char* question;
  DeleteRequest request;
  std::uint8_t expectedReply;  // 0: left as it is
  std::uint32_t waitMs;
  std::uint32_t retries;
  bool clearsRxFrame;
};

bool IsWillowGroup(Family f) { return f == Family::Willow || f == Family::WillowB || f == Family::WillowC; }

bool WillowTypeSendsDeleteAll(std::uint16_t type) { return type == 50 || type == 51 || type == 53; }

bool WillowTypeHasOnlyAutoLogs(std::uint16_t type) { return type == 40 || type == 41 || WillowTypeSendsDeleteAll(type); }

std::optional<DeleteRule> DeleteRuleFor(const LoggerState& s) {
  switch (s.LoggerFamily) {
    case Family::Spruce:
    case Family::SpruceB:
    case Family::Juniper:
    case Family::Alder:
    case Family::AlderB:
    case Family::CedarDuo:
    case Family::Rowan:
      return DeleteRule{DeleteQuestion, DeleteRequest::Auto, 90, 2600, 2, false};
    case Family::Larch:
      return DeleteRule{DeleteQuestionLower, DeleteRequest::Guarded, 115, 1300, 0, true};
    case Family::WillowD:
    case Family::CedarOcto:
      return DeleteRule{DeleteQuestionLower, DeleteRequest::Plain, 115, 1300, 0, true};
    case Family::Gas:
      return DeleteRule{DeleteQuestion, DeleteRequest::Plain, 90, 2600, 2, false};
    case Family::Birch:
      return DeleteRule{DeleteQuestion, DeleteRequest::Guarded, 90, 2600, 2, false};
    case Family::Willow:
    case Family::WillowB:
    case Family::WillowC:
      return DeleteRule{DeleteQuestion,
                        WillowTypeSendsDeleteAll(s.DeviceTypeCode) ? DeleteRequest::Plain : DeleteRequest::Auto, 0,
                        1300, ResendUntilAnswered, true};
    default:
      return std::nullopt;
  }
}

void ClearRxFrame(LoggerState& s) { std::fill(s.RxFrame.begin(), s.RxFrame.end(), std::uint8_t{0}); }

// Sends the request in TxFrame and waits for its acknowledgement on timer 2.
void SendAndWait(Engine& engine, std::uint32_t waitMs, std::uint32_t retries) {
  engine.SendFrame();
  engine.ArmReplyTimer(waitMs, retries);
}

// Whether the Willow question chose the manual logs; nullopt when cancelled.
std::optional<bool> AskWillowDelete(Engine& engine) {
  if (WillowTypeHasOnlyAutoLogs(engine.State().DeviceTypeCode)) {
    if (!engine.GetHost().AskYesNo(DeleteQuestion, DeleteTitle)) return std::nullopt;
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
  const std::optional<DeleteRule> rule = DeleteRuleFor(s);
  if (!rule || !engine.CanDelete()) return false;
  if (IsWillowGroup(s.LoggerFamily)) {
    const std::optional<bool> manual = AskWillowDelete(engine);
    if (!manual) return false;
    if (*manual) return DeleteManualLogs(engine);
  } else if (!engine.GetHost().AskYesNo(rule->question, DeleteTitle)) {
    return false;
  }
  switch (rule->request) {
    case DeleteRequest::Auto: BuildDeleteAutoRequest(s); break;
    case DeleteRequest::Plain: BuildDeleteAllRequest(s); break;
    case DeleteRequest::Guarded: BuildGuardedDeleteAllRequest(s); break;
  }
  if (rule->expectedReply != 0) s.ExpectedReply = rule->expectedReply;
  if (rule->clearsRxFrame) ClearRxFrame(s);
  SendAndWait(engine, rule->waitMs, rule->retries);
  if (IsWillowGroup(s.LoggerFamily)) engine.GetHost().ShowConnectProgress("Delete Auto-logs, please wait...");
  return true;
}

bool DeleteManualLogs(Engine& engine) {
  LoggerState& s = engine.State();
  if (s.LoggerFamily != Family::Willow) return false;
  BuildManualDeleteRequest(s);
  ClearRxFrame(s);
  SendAndWait(engine, 1300, 2);
  engine.GetHost().ShowConnectProgress("Delete Manu-logs...");
  return true;
}

bool SetLoggingMode(Engine& engine, LoggerMode mode) {
  LoggerState& s = engine.State();
  if (!engine.Offers(FamilyCommand::LoggingModes) || !engine.Connected()) return false;
  const bool standby = mode == LoggerMode::Standby;
  if (standby) {
    // Standby ends a realtime run; its readings are kept first.
    engine.GetScheduler().KillTimer(TimerId::Realtime);
    if (s.DeviceState == RunStateRealtime && s.ReadingCount > 0) {
      s.FileMetadata = DescribeCapture(s, engine.GetScheduler().Now());
      const SaveResult saved = SaveReadings(s);
      if (!saved.ok) engine.GetHost().MessageDialog(saved.message);
    }
  }
  BuildModeRequest(s, mode);
  s.LastModeSent = static_cast<std::uint8_t>(mode);
  s.ExpectedReply = 88;
  SendAndWait(engine, 1300, 2);
  if (standby) s.RealtimeRunning = false;
  return true;
}

bool RestoreFactorySetting(Engine& engine) {
  LoggerState& s = engine.State();
  if (!engine.Offers(FamilyCommand::FactoryReset) || !engine.CanRestoreFactory()) return false;
  if (!engine.GetHost().AskYesNo("Do you want to restore factory setting?", DeleteTitle)) return false;
  BuildFactoryResetRequest(s);
  s.ExpectedReply = 154;
  SendAndWait(engine, 2600, 2);
  return true;
}

}  // namespace tarvin
