/*
 * Runs the exchange with the WiFi module as a state machine kept in step_. A request sends a
 * command and sets the step; OnBlock judges the reply by that step and then sends the next
 * command, repeats the last one through Retry, or finishes, while OnTick bounds the wait. Values
 * read from the module, and each stage it confirms, are kept in the engine's State().Wifi, which
 * ContinueSet compares with wanted_ to skip unchanged stages. Set is accepted only in the Ready
 * step, so a Read must have entered command mode first.
 */
#include "core/accessory/WifiSession.h"

#include <array>
#include <span>

#include "core/accessory/AccessoryAudit.h"
#include "core/archive/AuditRecorder.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

using Field = std::string WifiSettings::*;

// The settings each stage of the set sequence writes, and its command.
struct SetStage {
  std::vector<Field> fields;
  WifiCommand (*command)(const WifiSettings&);
};

// Valid for SetMode to SetAddress only: the table is indexed by distance from SetMode, so
// SetAddress (54) gives entry 4, the last, and SetPower would run past the end. The table's order
// must follow the enum.
const SetStage& StageOf(WifiStep step) {
  static const std::array<SetStage, 5> stages{{
      {{&WifiSettings::mode}, SetModeCommand},
      {{&WifiSettings::channel}, SetChannelCommand},
      {{&WifiSettings::protocol, &WifiSettings::networkMode, &WifiSettings::port, &WifiSettings::serverAddress},
       SetSocketCommand},
      {{&WifiSettings::ssid, &WifiSettings::key}, SetStationCommand},
      {{&WifiSettings::addressMode, &WifiSettings::ip, &WifiSettings::netmask, &WifiSettings::gateway,
        &WifiSettings::dns},
       SetAddressCommand},
  }};
  return stages[static_cast<std::size_t>(static_cast<int>(step) - static_cast<int>(WifiStep::SetMode))];
}

bool Differs(const SetStage& stage, const WifiSettings& a, const WifiSettings& b) {
  for (Field field : stage.fields) {
    if (a.*field != b.*field) return true;
  }
  return false;
}

void Copy(const SetStage& stage, const WifiSettings& from, WifiSettings& to) {
  for (Field field : stage.fields) to.*field = from.*field;
}

// Relies on consecutive enum values within the reading and the setting runs; SetAddress (54) leads
// to SetPower (55).
WifiStep Next(WifiStep step) { return static_cast<WifiStep>(static_cast<int>(step) + 1); }

bool IsReading(WifiStep step) { return step >= WifiStep::AwaitingEcho && step <= WifiStep::ReadingAddress; }
// Starts at SetChannel because ContinueSet moves the step on before it sends, so no reply is ever
// awaited in SetMode.
bool IsSetting(WifiStep step) { return step >= WifiStep::SetChannel && step <= WifiStep::SetDone; }

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void SendBytes(Engine& engine, const WifiCommand& command) { engine.SendRaw(Bytes(command.sent), Bytes(command.traced)); }

// A reply with fewer fields than expected yields empty strings for the rest.
std::string Part(const std::vector<std::string>& fields, std::size_t k) {
  return k < fields.size() ? fields[k] : std::string();
}

}  // namespace

void WifiSession::Open(Engine& engine) {
  open_ = true;
  step_ = WifiStep::Idle;
  commandMode_ = false;
  attempts_ = 0;
  networks_.clear();
  engine.State().WifiRouting = true;
}

// Sends no notification itself; Close adds WifiClosed for the case where the caller was told to
// wait.
void WifiSession::End(Engine& engine) {
  engine.GetScheduler().KillTimer(TimerId::Accessory);
  engine.State().WifiRouting = false;
  open_ = false;
  step_ = WifiStep::Idle;
  commandMode_ = false;
}

void WifiSession::SendText(Engine& engine, std::string_view text) { Send(engine, {std::string(text), std::string(text)}); }

void WifiSession::Send(Engine& engine, const WifiCommand& command) {
  // Retry passes last_ itself, so this may be a self-assignment, which leaves the strings as they
  // are.
  last_ = command;
  // Every send starts a fresh wait: at 200 ms a tick, the 3000 ms limit is reached on the 15th
  // tick.
  ticks_ = 0;
  SendBytes(engine, command);
  engine.GetScheduler().StartTimer(TimerId::Accessory, TickMs);
}

void WifiSession::Query(Engine& engine, WifiStep step, std::string_view query) {
  step_ = step;
  Send(engine, QueryCommand(query));
}

void WifiSession::Read(Engine& engine) {
  if (!open_) return;
  attempts_ = 0;
  // Once in command mode the entry handshake is skipped and the queries start at once.
  if (commandMode_) {
    Query(engine, WifiStep::ReadingMode, WifiQuery::Mode);
    return;
  }
  step_ = WifiStep::AwaitingEcho;
  // Counts the send below, so OnTick adds at most two more.
  entrySends_ = 1;
  SendText(engine, WifiText::EnterCommandMode);
}

Result<void> WifiSession::Set(Engine& engine, const WifiSettings& wanted) {
  if (!open_ || !commandMode_ || step_ != WifiStep::Ready) return Failure{"Read the module's settings first."};
  if (Result<void> checked = CheckWifiValues(wanted); !checked) return checked;
  // The audit event is built while the state still holds the old settings, and a refusal stops the
  // write before anything is sent.
  if (!engine.AuditChange(WifiWriteEvent(engine.State(), wanted))) return Failure{ReasonRequiredText};
  wanted_ = wanted;
  step_ = WifiStep::SetMode;
  // Success returned from here means only that the sequence has begun; its outcome arrives later
  // as WifiSet.
  ContinueSet(engine);
  return {};
}

void WifiSession::Restart(Engine& engine) {
  if (!open_) return;
  networks_.clear();
  attempts_ = 0;
  step_ = WifiStep::Restarting;
  SendText(engine, WifiText::Restart);
}

void WifiSession::Scan(Engine& engine) {
  if (!open_) return;
  networks_.clear();
  attempts_ = 0;
  step_ = WifiStep::Scanning;
  SendText(engine, WifiText::Scan);
}

bool WifiSession::RequestClose(Engine& engine) {
  if (!open_) return true;
  // Nothing to leave, so the session ends here and the return value, not WifiClosed, tells the
  // caller.
  if (!commandMode_) {
    End(engine);
    return true;
  }
  attempts_ = 0;
  step_ = WifiStep::Leaving;
  SendText(engine, WifiText::LeaveCommandMode);
  return false;
}

void WifiSession::Close(Engine& engine) {
  End(engine);
  notify_(AccessoryEvent::WifiClosed, true);
}

// Sends the next stage that differs, then returns to wait for its reply. If only channel and ssid
// changed, SetMode is passed over, the channel is sent with step_ at SetSocket, the station with
// step_ at SetAddress, and then the power setting with step_ at SetDone. The reply to that last
// command brings the call that reports success.
void WifiSession::ContinueSet(Engine& engine) {
  LoggerState& state = engine.State();
  while (step_ < WifiStep::SetPower) {
    const SetStage& stage = StageOf(step_);
    step_ = Next(step_);
    // OnBlock copies confirmed stages into the state, so a Set repeated after a failure sends only
    // what was not yet confirmed, plus the power setting.
    if (!Differs(stage, wanted_, state.Wifi)) continue;
    attempts_ = 0;
    Send(engine, stage.command(wanted_));
    return;
  }
  if (step_ == WifiStep::SetPower) {
    // Every write ends with the module's power setting.
    step_ = WifiStep::SetDone;
    attempts_ = 0;
    SendText(engine, WifiText::PowerSetting);
    return;
  }
  // Settling first means that a tick or block arriving during the message box finds no step
  // pending.
  Settle(engine);
  engine.GetHost().MessageBox("Set Success", MessageIcon::Information);
  notify_(AccessoryEvent::WifiSet, true);
}

void WifiSession::OnBlock(Engine& engine, std::string_view text) {
  if (!open_) return;
  switch (step_) {
    case WifiStep::Idle:
    case WifiStep::Ready: return;  // nothing asked
    case WifiStep::AwaitingEcho:
      // Other text is ignored without using up an attempt; only OnTick ends this wait.
      if (text != WifiText::EntryEcho) return;
      step_ = WifiStep::AwaitingEntry;
      SendText(engine, WifiText::ConfirmEntry);
      return;
    case WifiStep::AwaitingEntry:
      if (text == WifiText::EntryEcho) return;  // the echo of an earlier "+++"
      if (!IsWifiOk(text)) return Retry(engine);
      commandMode_ = true;
      attempts_ = 0;
      Query(engine, WifiStep::ReadingMode, WifiQuery::Mode);
      return;
    case WifiStep::ReadingMode:
    case WifiStep::ReadingChannel:
    case WifiStep::ReadingStation:
    case WifiStep::ReadingSocket:
    case WifiStep::ReadingAddress: OnQueryReply(engine, text); return;
    case WifiStep::Leaving:
      if (IsWifiOk(text)) return Close(engine);
      return Retry(engine);
    case WifiStep::Restarting:
      if (!IsWifiOk(text)) return Retry(engine);
      // Must be cleared before Settle, which then chooses Idle, so the next Read goes through the
      // entry handshake again.
      commandMode_ = false;
      Settle(engine);
      engine.GetHost().MessageBox("Restart Success", MessageIcon::Information);
      notify_(AccessoryEvent::WifiRestarted, true);
      return;
    case WifiStep::Scanning: {
      if (!IsWifiOk(text)) return Retry(engine);
      networks_ = ParseWifiScan(text);
      Settle(engine);
      if (networks_.empty()) engine.GetHost().MessageBox("No wifi information was found", MessageIcon::Information);
      notify_(AccessoryEvent::WifiScanned, !networks_.empty());
      return;
    }
    default:
      if (!IsSetting(step_)) return;
      if (!IsWifiOk(text)) return Retry(engine);
      // The module took the stage just sent; keep what it now holds.
      if (step_ != WifiStep::SetDone) {
        // The step already names the stage after the one sent, hence the minus one: SetSocket (52)
        // confirms the channel stage (51). SetDone confirms the power command, which has no
        // settings to copy.
        Copy(StageOf(static_cast<WifiStep>(static_cast<int>(step_) - 1)), wanted_, engine.State().Wifi);
      }
      ContinueSet(engine);
      return;
  }
}

// Stores the value of the query just answered and asks the next one. The queries stand in step
// order, so ReadingStation (5) less ReadingMode (3) picks entry 2.
void WifiSession::OnQueryReply(Engine& engine, std::string_view text) {
  static constexpr std::array<std::string_view, 5> queries{WifiQuery::Mode, WifiQuery::Channel, WifiQuery::Station,
                                                           WifiQuery::Socket, WifiQuery::Address};
  const std::size_t index = static_cast<std::size_t>(static_cast<int>(step_) - static_cast<int>(WifiStep::ReadingMode));
  const std::optional<std::string> value = WifiQueryValue(text, queries[index]);
  if (!value) return Retry(engine);
  WifiSettings& wifi = engine.State().Wifi;
  const std::vector<std::string> fields = WifiFields(*value);
  switch (step_) {
    case WifiStep::ReadingMode: wifi.mode = *value; break;
    case WifiStep::ReadingChannel: wifi.channel = *value; break;
    case WifiStep::ReadingStation:
      wifi.ssid = Part(fields, 0);
      wifi.key = Part(fields, 1);
      break;
    case WifiStep::ReadingSocket: {
      const std::string kind = Part(fields, 0);
      // The first field joins two settings: "TCPS" would split into "TCP" and "S". With three
      // characters or fewer the network mode is empty.
      wifi.protocol = kind.substr(0, 3);
      wifi.networkMode = kind.size() > 3 ? kind.substr(3, 1) : std::string();
      wifi.serverAddress = Part(fields, 1);
      wifi.port = Part(fields, 2);
      break;
    }
    // ReadingAddress, the last query, ends the read here, so index + 1 below stays within the
    // table.
    default:
      wifi.addressMode = Part(fields, 0);
      wifi.ip = Part(fields, 1);
      wifi.netmask = Part(fields, 2);
      wifi.gateway = Part(fields, 3);
      wifi.dns = Part(fields, 4);
      Settle(engine);
      engine.GetHost().MessageBox("Read Success", MessageIcon::Information);
      notify_(AccessoryEvent::WifiRead, true);
      return;
  }
  attempts_ = 0;
  const WifiStep next = Next(step_);
  Query(engine, next, queries[index + 1]);
}

void WifiSession::Retry(Engine& engine) {
  // Attempts 1 to 3 resend and the fourth unusable reply fails the step. Send leaves the count
  // alone; it is reset when a step succeeds or a new request starts.
  if (++attempts_ <= MaxResends) {
    Send(engine, last_);
    return;
  }
  Fail(engine);
}

void WifiSession::OnTick(Engine& engine) {
  if (!open_) return;
  const std::uint32_t waited = static_cast<std::uint32_t>(++ticks_) * TickMs;
  if (step_ == WifiStep::AwaitingEcho && entrySends_ < EntrySends && waited >= EntryResendMs) {
    ++entrySends_;
    ticks_ = 0;
    // Bypasses Send, as the timer is already running and the command is unchanged; only the tick
    // count starts over. Without an echo the sends fall at about 0, 1000 and 2000 ms, and the step
    // fails 3000 ms after the last.
    SendBytes(engine, last_);
    return;
  }
  if (waited >= StepTimeoutMs) Fail(engine);
}

void WifiSession::Fail(Engine& engine) {
  // Taken before Settle overwrites step_, since it decides which failure is reported.
  const WifiStep failed = step_;
  if (failed == WifiStep::Leaving) return Close(engine);  // closing goes on regardless
  Settle(engine);
  Host& host = engine.GetHost();
  if (IsReading(failed)) {
    host.MessageBox("Read Failed", MessageIcon::Stop);
    notify_(AccessoryEvent::WifiRead, false);
  } else if (IsSetting(failed)) {
    host.MessageBox("Set Failed", MessageIcon::Stop);
    notify_(AccessoryEvent::WifiSet, false);
  } else if (failed == WifiStep::Restarting) {
    host.MessageBox("Restart Failed", MessageIcon::Stop);
    notify_(AccessoryEvent::WifiRestarted, false);
  } else if (failed == WifiStep::Scanning) {
    host.MessageBox("No wifi information was found", MessageIcon::Information);
    notify_(AccessoryEvent::WifiScanned, false);
  }
}

// The resting step follows commandMode_, so callers must bring that flag up to date first.
void WifiSession::Settle(Engine& engine) {
  engine.GetScheduler().KillTimer(TimerId::Accessory);
  attempts_ = 0;
  step_ = commandMode_ ? WifiStep::Ready : WifiStep::Idle;
}

}  // namespace tarvin
