/*
 * Acts on the replies of Larch loggers by their code and carries a property read through its two
 * steps. StartProperty only sends the standby mode. The 'X' reply then lands in OnModeAccepted,
 * which opens the setup pane and starts the configuration read if one is pending. What is not
 * handled here goes on to the engine's download, configuration or accessory parts, and progress is
 * kept in the engine's state because the handler's methods are const.
 */
#include "core/families/larch/LarchHandler.h"

#include "core/families/larch/LarchPane.h"
#include "core/link/Requests.h"
#include "core/operations/DeviceOperations.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// '^' is 94 in ASCII, the ExpectedReply value of a running stream.
constexpr std::uint8_t StreamRunning = '^';
constexpr std::uint8_t FactoryResetReply = ReplyTo(RequestCode::FactoryReset);

// The new mode is taken from LastModeSent, not from the reply, so LastModeSent must still hold the
// mode this reply answers. A reply of the wrong length ends the exchange but leaves DeviceState
// and ConfigReadPending as they were.
void OnModeAccepted(Engine& engine, const Reply& frame) {
  engine.EndExchange();
  if (frame.length != AckLength) {
    engine.GetHost().MessageBox("Communication errorr, code 10.", MessageIcon::None);
    return;
  }
  LoggerState& state = engine.State();
  state.DeviceState = state.LastModeSent;
  state.ExpectedReply = 0;
  engine.GetHost().ShowLoggerMode(LarchModeText(state.LastModeSent));
  if (state.ConfigReadPending) {
    engine.GetHost().ShowPane(LarchSetupPane);
    engine.Config().StartConfigurationRead(engine);
    // Cleared so that a later mode change does not start another read.
    state.ConfigReadPending = false;
  }
}

void OnFactoryReset(Engine& engine, const Reply& frame) {
  engine.EndExchange();
  engine.State().ExpectedReply = 0;
  engine.GetHost().OnAcknowledged(frame.Code(), frame.IsGoodAck());
  engine.GetHost().MessageBox(
      frame.IsGoodAck() ? "Successfully restore factory setting." : "Communication errorr, code 09.",
      MessageIcon::None);
}

}  // namespace

LarchHandler::LarchHandler() : CatalogueHandler(StreamRunning) {}

void LarchHandler::StartProperty(Engine& engine) const { SetLoggingMode(engine, LoggerMode::Standby); }

void LarchHandler::OnFrame(Engine& engine, const Reply& frame) const {
  static constexpr AckTexts logsDeleted{"Succeeded to delete old logs.", "Communication errorr, code 11.",
                                        MessageStyle::Box};
  switch (frame.Code()) {
    case 'X': OnModeAccepted(engine, frame); return;
    case 'Z': engine.Downloads().OnDownloadReply(engine, frame); return;
    case 'h': engine.Downloads().OnRealtimeSample(engine, frame); return;
    case 's': FinishWithAcknowledgement(engine, frame, logsDeleted); return;
    case FactoryResetReply: OnFactoryReset(engine, frame); return;
    // Configuration blocks, their write acknowledgement and the unit of
    // types 145..147 belong to the configuration.
    case 'T':
    case 'V':
    case 'a':
    case 'c': engine.Config().OnConfigReply(engine, frame); return;
    default: engine.Accessories().OnAccessoryReply(engine, frame); return;
  }
}

const FamilyHandler& LarchFamilyHandler() {
  // Built on the first call and shared by every caller afterwards.
  static const LarchHandler handler;
  return handler;
}

const char* LarchModeText(std::uint8_t mode) {
  switch (mode) {
    case static_cast<std::uint8_t>(LoggerMode::Log): return "LOG";
    case static_cast<std::uint8_t>(LoggerMode::Stop): return "STOP";
    default: return "STANDBY";
  }
}

}  // namespace tarvin
