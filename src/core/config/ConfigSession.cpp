#include "core/config/ConfigSession.h"

#include <cstdio>

#include "core/config/ConfigAudit.h"
#include "core/config/ConfigCodec.h"
#include "core/config/ConfigRequest.h"
#include "core/config/PaneLimits.h"
#include "core/config/RuleSets.h"
#include "core/link/Requests.h"
#include "core/operations/DeviceOperations.h"
#include "core/operations/LoggerAudit.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::uint32_t kReadTimerMs = 2600;
constexpr std::uint32_t kShortTimerMs = 1300;
constexpr std::uint32_t kRetries = 2;
// Codes that OnConfigReply tells apart besides the replies to ReadConfig and WriteConfig. The
// refresh interval write ']' is answered by '^', which OnWriteAcknowledged also sets as
// ExpectedReply.
constexpr std::uint8_t kRefreshWriteReply = '^';
constexpr std::uint8_t kRefreshReadReply = 0x60;
constexpr std::uint8_t kUnitReadReply = 'a';
constexpr std::uint8_t kUnitWriteReply = 'c';

std::span<const std::uint8_t> Bytes(const Reply& reply) { return {reply.bytes, reply.length}; }

// A null or empty text shows nothing, so a codec can leave a message out.
void Show(Engine& engine, const char* text, MessageStyle shown) {
  if (text == nullptr || *text == '\0') return;
  engine.GetHost().ShowMessage(text, shown);
}

constexpr std::string_view kReadUnanswered = "The logger did not answer the configuration read.";
constexpr std::string_view kWriteUnanswered = "The logger did not answer the configuration write.";
constexpr std::string_view kClockUnanswered = "The logger did not answer the time setting.";

void Send(Engine& engine, std::uint32_t timerMs, std::string_view unanswered) {
  engine.SendFrame();
  engine.ArmReplyTimer(timerMs, kRetries, unanswered);
}

}  // namespace

void SendFollowUpRead(Engine& engine) { Send(engine, kShortTimerMs, kReadUnanswered); }

ConfigPane* ConfigSession::PaneInView(const Engine& engine) {
  // The remembered pane counts only while the same logger is in view. Once the serial number
  // differs, the choice falls back to the pane of the family. refreshed_ is tested first because
  // the serial means nothing before the first refresh.
  if (refreshed_ && refreshedSerial_ == engine.State().SerialNumber) {
    if (ConfigPane* pane = panes_.ById(*refreshed_)) return pane;
  }
  return panes_.ForFamily(engine.State().LoggerFamily);
}

void ConfigSession::StartConfigurationRead(Engine& engine) {
  LoggerState& state = engine.State();
  if (state.MassStorageMode) {
    engine.MassStorage().ReadProperties(engine);
    return;
  }
  if (state.RealtimeRunning || !engine.Connected()) return;
  BuildRequest(state, RequestCode::ReadConfig);
  state.ExpectedReply = ReplyTo(RequestCode::ReadConfig);
  engine.GetHost().ShowConnectProgress("Read properties...");
  Send(engine, kReadTimerMs, kReadUnanswered);
}

void ConfigSession::OnConfigReply(Engine& engine, const Reply& reply) {
  // Download packets are long and pass unchecked: one cut out of step can
  // look like a configuration block, and would rename the logger (or report
  // a failed write) in the middle of its readings. Nothing asked for one.
  if (engine.Downloads().Downloading()) return;
  const ConfigCodec* codec = FindConfigCodec(families_, engine.State().LoggerFamily);
  if (codec == nullptr) return;
  const bool keepsRefreshInterval = codec->decodeRefreshInterval != nullptr;
  switch (reply.Code()) {
    case ReplyTo(RequestCode::ReadConfig): OnConfigBlock(engine, *codec, reply); return;
    case ReplyTo(RequestCode::WriteConfig): OnWriteAcknowledged(engine, *codec, reply); return;
    case kRefreshWriteReply:
      if (keepsRefreshInterval) OnRefreshIntervalWritten(engine, reply);
      return;
    case kRefreshReadReply:
      if (keepsRefreshInterval) OnFollowUpRead(engine, codec->decodeRefreshInterval(engine.State(), Bytes(reply)));
      return;
    case kUnitReadReply:
      if (codec->unit != nullptr) OnFollowUpRead(engine, codec->unit->decodeReply(engine.State(), Bytes(reply)));
      return;
    case kUnitWriteReply:
      if (codec->unit == nullptr) return;
      engine.EndExchange();
      // The unit write ends the write: its answer is the write's.
      Show(engine, reply.IsGoodAck() ? codec->success : codec->failure,
           reply.IsGoodAck() ? codec->successShown : codec->failureShown);
      lastWrite_ = reply.IsGoodAck() ? WriteState::Succeeded : WriteState::Failed;
      return;
    default: return;
  }
}

void ConfigSession::OnFollowUpRead(Engine& engine, const ConfigReadResult& result) {
  // A result that names no pane changes nothing here: the exchange is not ended and no pane is
  // refreshed.
  if (!result.refresh) return;
  engine.EndExchange();
  RefreshPane(engine, *result.refresh);
}

void ConfigSession::OnConfigBlock(Engine& engine, const ConfigCodec& codec, const Reply& reply) {
  engine.EndExchange();
  const ConfigReadResult result = codec.decode(engine.State(), Bytes(reply));
  if (result.Rejected()) {
    const std::string text(result.message);
    Show(engine, text.c_str(), result.style);
    return;
  }
  if (result.refresh) RefreshPane(engine, *result.refresh);
  if (result.followUp != nullptr) result.followUp(engine);
}

void ConfigSession::RefreshPane(Engine& engine, Pane pane) {
  LoggerState& state = engine.State();
  refreshed_ = pane;
  refreshedSerial_ = state.SerialNumber;
  if (ConfigPane* target = panes_.ById(pane)) {
    target->FillGrid(true, state);
    // What a later write changes is told against this.
    read_ = target->Model();
    readFrom_ = target;
    // Downloads of this logger remember the limits just read.
    state.ReadLimits = LimitsShownIn(target->Model(), state.ChannelCount);
    state.ReadLimitsSerial = state.SerialNumber;
  }
  engine.GetHost().RefreshSetupPane();
}

WriteState ConfigSession::Write(Engine& engine) {
  LoggerState& state = engine.State();
  ConfigPane* pane = PaneInView(engine);
  // One exchange at a time: a second Write while a chain runs would have its
  // answers taken for the first one's.
  if (state.RealtimeRunning || pane == nullptr || engine.GetScheduler().IsTimerRunning(TimerId::Reply)) {
    return lastWrite_;
  }
  // Crossed limits would leave the logger alarming at every reading, or
  // never: refused before the question, whatever the model's own rules.
  if (const std::string crossed = CrossedLimitsProblem(pane->Model(), state.ChannelCount); !crossed.empty()) {
    engine.GetHost().MessageDialog(crossed);
    return lastWrite_ = WriteState::Refused;
  }
  const WriteOperation operation = pane->ChooseWrite(state);
  const WriteRules* rules = operation.rules;
  if (!engine.GetHost().AskOkCancel(std::string(rules != nullptr ? rules->prompt : ConfirmSynchronizePrompt))) {
    return lastWrite_ = WriteState::Cancelled;
  }
  const LocalTime now = engine.GetScheduler().Now();
  const RuleReport report = rules != nullptr ? rules->check(state, now) : RuleReport{};
  if (!report.passed) {
    engine.GetHost().MessageDialog(report.text);
    return lastWrite_ = WriteState::Refused;
  }
  if (!engine.AuditChange(ConfigWriteEvent(readFrom_ == pane ? read_ : PaneModel{}, pane->Model(), state))) {
    return lastWrite_ = WriteState::Refused;
  }
  if (operation.writeDirectly) {
    return lastWrite_ = operation.writeDirectly(engine, now) ? WriteState::Succeeded : WriteState::Failed;
  }
  if (!operation.encode) return lastWrite_;
  LoadRequest(state, operation.encode(state, now));
  const SendModeSettings& mode = SettingsOf(operation.mode);
  if (mode.setsExpectedReply) state.ExpectedReply = mode.expectedReply;
  engine.GetHost().ShowConnectProgress(std::string(mode.progressText));
  engine.SendFrame();
  engine.ArmReplyTimer(static_cast<std::uint32_t>(mode.replyTimerMs), static_cast<std::uint32_t>(mode.retryCount),
                       kWriteUnanswered);
  return lastWrite_ = WriteState::Sent;
}

bool ConfigSession::SyncTime(Engine& engine) {
  if (!engine.Connected()) return false;
  const LocalTime now = engine.GetScheduler().Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(now.year),
                static_cast<int>(now.month), static_cast<int>(now.day), static_cast<int>(now.hour),
                static_cast<int>(now.minute), static_cast<int>(now.second));
  const std::string details = std::string(R"({"time":")") + text + "\"}";
  if (!engine.AuditChange(LoggerAuditEvent(engine.State(), "sync-time", details))) return false;
  SendClock(engine);
  return true;
}

void ConfigSession::SendClock(Engine& engine) {
  LoggerState& state = engine.State();
  BuildTimeSetRequest(state, engine.GetScheduler().Now());
  state.ExpectedReply = 0;
  Send(engine, kShortTimerMs, kClockUnanswered);
}

void ConfigSession::OnWriteAcknowledged(Engine& engine, const ConfigCodec& codec, const Reply& reply) {
  LoggerState& state = engine.State();
  engine.EndExchange();
  if (!reply.IsGoodAck()) {
    lastWrite_ = WriteState::Failed;
    Show(engine, codec.failure, codec.failureShown);
    return;
  }
  lastWrite_ = WriteState::Succeeded;
  switch (codec.after) {
    case AfterWrite::Nothing: Show(engine, codec.success, codec.successShown); break;
    case AfterWrite::DeleteWhenOptionOn:
      Show(engine, codec.success, codec.successShown);
      if (state.ShowDeleteAfterSync != 0 && deleteAfterWrite_) DeleteLogs(engine);
      break;
    case AfterWrite::OfferDelete:
      if (!deleteAfterWrite_) {
        Show(engine, codec.success, MessageStyle::Dialog);
      } else if (engine.GetHost().AskOkCancel(codec.success)) {
        DeleteLogs(engine);
      }
      break;
    case AfterWrite::RefreshIntervalThenClock:
      engine.GetHost().ShowConnectProgress("Success to synchronize. Now start to synchronize the time interval.");
      BuildRefreshIntervalWriteRequest(state);
      state.ExpectedReply = kRefreshWriteReply;
      engine.GetHost().ShowConnectProgress("Begin to set new configuration to the logger...");
      Send(engine, kShortTimerMs, kWriteUnanswered);
      break;
    case AfterWrite::ClockSet: SendClock(engine); break;
    case AfterWrite::SeparateUnitOrMessage:
      if (codec.unit != nullptr && codec.unit->keptApart(state.DeviceTypeCode)) {
        LoadRequest(state, codec.unit->writeRequest(state));
        Send(engine, kShortTimerMs, kWriteUnanswered);
        lastWrite_ = WriteState::Sent;
      } else {
        Show(engine, codec.success, codec.successShown);
      }
      break;
  }
}

void ConfigSession::OnRefreshIntervalWritten(Engine& engine, const Reply& reply) {
  if (!reply.IsGoodAck()) return;
  engine.GetHost().ShowConnectProgress("Success to setup refresh interval! Begin to setup time ......");
  SendClock(engine);
}

}  // namespace tarvin
