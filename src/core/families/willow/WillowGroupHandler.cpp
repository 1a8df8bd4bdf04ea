/*
 * Routes each reply of the Willow group by its code letter: configuration to Config, packets and
 * realtime samples to Downloads, delete acknowledgements to their helpers, and whatever remains to
 * Accessories. The accessor functions hand out function-local static handlers by reference, so
 * callers share one object per variant. A constructor flag decides whether manual-log replies are
 * recognised.
 */
#include "core/families/willow/WillowGroupHandler.h"

#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t EmptyManualPacketLength = 26;

void OnManualLogsDeleted(Engine& engine, const Reply& frame) {
  // The exchange is ended before the host is told, so the host's callbacks run with no reply
  // expected any more.
  engine.State().ExpectedReply = 0;
  engine.EndExchange();
  engine.GetHost().OnAcknowledged(frame.Code(), frame.IsGoodAck());
  // The length is tested first, so Status() is read only from a reply of acknowledgement length.
  const char* text = frame.length != AckLength ? "\r\n007: Failed, please try again."
                     : frame.Status() == 1    ? "\r\nSuccess."
                                              : "\r\n006: Failed, please try again.";
  engine.GetHost().MessageDialog(text);
}

// WillowC: identification selects it, but nothing answers its replies.
class IgnoringHandler : public FamilyHandler {
 public:
  void OnBlock(Engine&, const Reply&) const override {}
};

}  // namespace

void WillowGroupHandler::OnFrame(Engine& engine, const Reply& frame) const {
  switch (frame.Code()) {
    case 'T':
    case 'V': engine.Config().OnConfigReply(engine, frame); return;
    case 'X': engine.Downloads().OnDownloadReply(engine, frame); return;
    case 'h': engine.Downloads().OnRealtimeSample(engine, frame); return;
    case 'Z': AcknowledgeAutoLogsDeleted(engine, frame); return;
    case 's': AcknowledgeAllLogsDeleted(engine, frame); return;
    case '\\':
      // A packet shorter than 26 bytes, or one for a handler without manual logs, leaves the
      // switch and is offered to the accessories.
      if (manualLogs_ && frame.length >= EmptyManualPacketLength) {
        engine.Downloads().OnDownloadReply(engine, frame);
        return;
      }
      break;
    case '^':
      if (manualLogs_) {
        OnManualLogsDeleted(engine, frame);
        return;
      }
      break;
    default: break;
  }
  engine.Accessories().OnAccessoryReply(engine, frame);
}

const FamilyHandler& WillowHandler() {
  static const WillowGroupHandler handler(true);
  return handler;
}

const FamilyHandler& WillowAutoLogsHandler() {
  static const WillowGroupHandler handler(false);
  return handler;
}

const FamilyHandler& WillowCHandler() {
  static const IgnoringHandler handler;
  return handler;
}

}  // namespace tarvin
