/*
 * Carries out the exchanges with a logger's accessories: it sends requests through the engine and
 * turns the replies into state changes, messages and events for the listeners. Writes are put to
 * the audit before they are sent, after a check of their texts where they have any, and a refusal
 * at either point sends nothing. The answer arrives later in OnAccessoryReply, which stores what
 * was read in LoggerState and notifies. WiFi runs in a session of its own, which gets its blocks
 * and timer ticks from here and reports to the same listeners.
 */
#include "core/accessory/AccessorySession.h"

#include <algorithm>
#include <string_view>

#include "core/accessory/AccessoryAudit.h"
#include "core/accessory/AccessoryText.h"
#include "core/accessory/Co2CalibrationExchange.h"
#include "core/accessory/GprsExchange.h"
#include "core/accessory/GsmExchange.h"
#include "core/config/ConfigRequest.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::uint32_t ShortWaitMs = 1300;
// Used for the write of the birch channels alone; the other guarded requests take the short wait.
constexpr std::uint32_t LongWaitMs = 2600;
constexpr std::uint32_t Resends = 2;
constexpr const char* WriteRefused = "Communication errorr, code 13.";
constexpr std::string_view GsmUnanswered = "The GSM module did not answer.";
constexpr std::string_view GprsUnanswered = "The GPRS module did not answer.";
constexpr std::string_view ChannelsUnanswered = "The logger did not answer the channel setup request.";

// Sends a request that waits for `reply` under the reply timer.
void SendGuarded(Engine& engine, const std::vector<std::uint8_t>& frame, std::uint8_t reply, std::uint32_t waitMs,
                 std::string_view unanswered) {
  LoggerState& state = engine.State();
  LoadRequest(state, frame);
  // Set after the request is loaded and before it is sent, so the expected code is in place by the
  // time an answer can come.
  state.ExpectedReply = reply;
  engine.SendFrame();
  engine.ArmReplyTimer(waitMs, Resends, unanswered);
}

// Sends once and arms no reply timer, so silence is neither met with a resend nor reported from
// here. A caller that expects a certain reply code sets it itself.
void SendUnguarded(Engine& engine, const std::vector<std::uint8_t>& frame) {
  LoadRequest(engine.State(), frame);
  engine.SendFrame();
}

// Borrows the reply's buffer, so the span may be used only while those bytes live.
std::span<const std::uint8_t> Bytes(const Reply& reply) { return {reply.bytes, reply.length}; }

// Shows why a write cannot be sent; true when it can.
bool Sendable(Engine& engine, const Result<void>& checked) {
  if (!checked) engine.GetHost().MessageBox(checked.error(), MessageIcon::Warning);
  return checked.ok();
}

// A reply that ends the exchange it answers.
void EndExchange(Engine& engine) {
  engine.EndExchange();
  // Clears the code set when the request was sent, so the expectation does not outlive its answer.
  engine.State().ExpectedReply = 0;
}

}  // namespace

// The callback captures `this`, so the object must stay at its address: in a copied or moved
// session it would still notify the listeners of the old one.
AccessorySession::AccessorySession()
    : wifi_([this](AccessoryEvent event, bool succeeded) { Notify(event, succeeded); }) {}

// Adding a listener twice has no effect, so it hears each event once and one removal is enough.
// The pointers are not owned: a listener must be removed before it is destroyed.
void AccessorySession::AddListener(AccessoryListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void AccessorySession::RemoveListener(AccessoryListener* listener) { std::erase(listeners_, listener); }

void AccessorySession::Notify(AccessoryEvent event, bool succeeded) {
  // A listener may close (and remove itself or another) while hearing this.
  const std::vector<AccessoryListener*> listening = listeners_;
  for (AccessoryListener* listener : listening) {
    // Looked up again on each turn: if the first listener removes the second while handling the
    // event, the second is still in the copy but is skipped, as it may already be gone. One added
    // meanwhile hears only later events.
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
      listener->OnAccessoryEvent(event, succeeded);
    }
  }
}

// Returns once the request is sent; the values come later in state.Gsm, announced by GsmRead.
void AccessorySession::ReadGsm(Engine& engine) {
  SendGuarded(engine, GsmReadRequest(engine.State()), GsmCode::ReadReply, ShortWaitMs, GsmUnanswered);
}

bool AccessorySession::WriteGsm(Engine& engine, const GsmSettings& settings) {
  if (GsmNumberCount(settings) == 0) {
    engine.GetHost().MessageBox("Please input a mobile phone number first.", MessageIcon::Warning);
    return false;
  }
  if (!Sendable(engine, CheckGsmTexts(settings))) return false;
  // Audited after the checks, so settings that cannot be sent leave no entry, and before sending,
  // so a refused audit still stops the write.
  if (!engine.AuditChange(GsmWriteEvent(engine.State(), settings))) return false;
  SendGuarded(engine, GsmWriteRequest(engine.State(), settings), GsmCode::WriteReply, ShortWaitMs, GsmUnanswered);
  return true;
}

void AccessorySession::ReadGprs(Engine& engine) {
  SendGuarded(engine, GprsReadRequest(engine.State()), GprsCode::ReadReply, ShortWaitMs, GprsUnanswered);
}

bool AccessorySession::WriteGprs(Engine& engine, const GprsSettings& settings) {
  if (!Sendable(engine, CheckGprsTexts(settings))) return false;
  // Must come before state.Gprs is overwritten: the event takes its old values from there, and
  // afterwards old and new would be equal.
  if (!engine.AuditChange(GprsWriteEvent(engine.State(), settings))) return false;
  LoggerState& state = engine.State();
  state.Gprs = settings;
  // Writes in the layout that the last decoded read reply used.
  const GprsLayout layout = state.LongGprsLayout ? GprsLayout::Long : GprsLayout::Short;
  SendGuarded(engine, GprsWriteRequest(state, settings, layout), GprsCode::WriteReply, ShortWaitMs, GprsUnanswered);
  return true;
}

void AccessorySession::ReadCalibration(Engine& engine) {
  SendUnguarded(engine, Co2CalibrationReadRequest(engine.State()));
}

void AccessorySession::WriteCalibration(Engine& engine, std::uint16_t value) {
  if (!engine.AuditChange(AccessoryWriteEvent(engine.State(), "co2-calibration"))) return;
  SendUnguarded(engine, Co2CalibrationWriteRequest(engine.State(), value));
}

void AccessorySession::ReadUniversalInputs(Engine& engine) {
  engine.GetHost().ShowConnectProgress("Read Cedar-Uni configuration...");
  SendGuarded(engine, UniversalInputReadRequest(engine.State()), UniversalInputCode::ReadReply, ShortWaitMs,
              ChannelsUnanswered);
}

bool AccessorySession::WriteUniversalInputs(Engine& engine, const UniversalInputs& inputs) {
  if (!Sendable(engine, CheckUniversalUnits(inputs))) return false;
  if (!engine.AuditChange(AccessoryWriteEvent(engine.State(), "channels"))) return false;
  LoggerState& state = engine.State();
  // Stored at sending, because the handler of the write's reply looks at the status only and
  // stores no settings.
  state.UniversalInputs = inputs;
  ApplyUniversalUnits(state, inputs);
  // The logger's firmware answers at once; the write is not resent.
  SendUnguarded(engine, UniversalInputWriteRequest(state, inputs));
  // Set here since SendUnguarded names no reply code; EndExchange clears it when the answer comes.
  state.ExpectedReply = UniversalInputCode::WriteReply;
  return true;
}

void AccessorySession::ReadBirchChannels(Engine& engine) {
  SendGuarded(engine, BirchChannelReadRequest(engine.State()), BirchChannelCode::ReadReply, ShortWaitMs,
              ChannelsUnanswered);
}

bool AccessorySession::WriteBirchChannels(Engine& engine, const BirchChannelSetup& setup, const BirchUnits& units) {
  if (!Sendable(engine, CheckBirchUnits(units))) return false;
  if (!engine.AuditChange(AccessoryWriteEvent(engine.State(), "channels"))) return false;
  LoggerState& state = engine.State();
  StoreBirchChannels(state, setup, units);
  SendGuarded(engine, BirchChannelWriteRequest(state, setup, units), BirchChannelCode::WriteReply, LongWaitMs,
              ChannelsUnanswered);
  return true;
}

// Goes by the reply's code alone and does not compare it with ExpectedReply. Codes without a case
// are ignored and leave the exchange as it is.
void AccessorySession::OnAccessoryReply(Engine& engine, const Reply& reply) {
  LoggerState& state = engine.State();
  Host& host = engine.GetHost();
  // Status 1 means accepted and any other value refused. The exchange ends before the message and
  // the event, because a listener may start a new request on hearing it, and ending afterwards
  // would clear that request's expected reply.
  const auto acknowledge = [&](AccessoryEvent event, const char* success, const char* failure) {
    EndExchange(engine);
    const bool accepted = reply.Status() == 1;
    host.MessageBox(accepted ? success : failure, accepted ? MessageIcon::Information : MessageIcon::Stop);
    Notify(event, accepted);
  };
  // For replies the decoder turns down. The state is not touched, so the values from before the
  // read stay in place.
  const auto readFailed = [&](AccessoryEvent event, const char* text) {
    EndExchange(engine);
    host.MessageDialog(text);
    Notify(event, false);
  };
  switch (reply.Code()) {
    case GsmCode::ReadReply:
      if (const auto settings = DecodeGsmReadReply(Bytes(reply))) {
        EndExchange(engine);
        state.Gsm = *settings;
        return Notify(AccessoryEvent::GsmRead, true);
      }
      return readFailed(AccessoryEvent::GsmRead, "\r\nFailed to get GSM setup information. Please try again!");
    case GsmCode::WriteReply:
      return acknowledge(AccessoryEvent::GsmWritten, "Succeeded to setup mobile number.", "Communication errorr, code 12.");
    case GprsCode::ReadReply:
      if (const auto read = DecodeGprsReadReply(Bytes(reply))) {
        EndExchange(engine);
        state.Gprs = read->settings;
        // Kept for WriteGprs, which has to answer in the same layout.
        state.LongGprsLayout = read->layout == GprsLayout::Long;
        return Notify(AccessoryEvent::GprsRead, true);
      }
      return readFailed(AccessoryEvent::GprsRead, "\r\nFailed to get GPRS setup information. Please try again!");
    case GprsCode::WriteReply:
      return acknowledge(AccessoryEvent::GprsWritten, "Succeeded to setup GPRS.", WriteRefused);
    case Co2CalibrationCode::ReadReply:
      if (const auto value = DecodeCo2CalibrationReply(Bytes(reply))) {
        // Calibration requests go out without the reply timer, so success has no guarded exchange
        // to end.
        state.Co2Calibration = *value;
        return Notify(AccessoryEvent::CalibrationRead, true);
      }
      return readFailed(AccessoryEvent::CalibrationRead, "\r\nFailed to get the calibration value. Please try again!");
    case Co2CalibrationCode::WriteReply: return Notify(AccessoryEvent::CalibrationWritten, true);
    case UniversalInputCode::ReadReply:
      if (const auto inputs = DecodeUniversalInputReply(Bytes(reply))) {
        EndExchange(engine);
        state.UniversalInputs = *inputs;
        ApplyUniversalUnits(state, *inputs);
        return Notify(AccessoryEvent::UniversalInputsRead, true);
      }
      return readFailed(AccessoryEvent::UniversalInputsRead,
                        "\r\nFailed to get Cedar-Uni setup information. Please try again!");
    case UniversalInputCode::WriteReply:
      // The dialog says "Sync OK." itself; only a refusal is shown here.
      EndExchange(engine);
      if (reply.Status() != 1) host.MessageBox(WriteRefused, MessageIcon::Stop);
      return Notify(AccessoryEvent::UniversalInputsWritten, reply.Status() == 1);
    case BirchChannelCode::ReadReply:
      if (const auto read = DecodeBirchChannelReply(Bytes(reply))) {
        EndExchange(engine);
        StoreBirchChannels(state, read->setup, read->units);
        return Notify(AccessoryEvent::BirchChannelsRead, true);
      }
      return readFailed(AccessoryEvent::BirchChannelsRead,
                        "\r\nFailed to get birch setup information. Please try again!");
    case BirchChannelCode::WriteReply:
      return acknowledge(AccessoryEvent::BirchChannelsWritten, "Succeeded to setup birch channels setup.", WriteRefused);
    default: return;
  }
}

void AccessorySession::OnWifiBlock(Engine& engine, const Reply& block) {
  if (!wifi_.IsOpen()) {
    // Nobody to hand the module's text to: the frames go back to the family.
    engine.State().WifiRouting = false;
    return;
  }
  // The length sets the extent of the text, so zero bytes do not cut it short. The view borrows
  // the block's buffer and is good only as long as that buffer lives.
  wifi_.OnBlock(engine, std::string_view(reinterpret_cast<const char*>(block.bytes), block.length));
}

// Only the WiFi session needs these ticks; the guarded requests above rely on the engine's reply
// timer.
void AccessorySession::OnAccessoryTimer(Engine& engine) { wifi_.OnTick(engine); }

}  // namespace tarvin
