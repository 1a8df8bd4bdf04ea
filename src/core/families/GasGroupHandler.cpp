/*
 * Routes frames by their code to downloads, configuration, accessories or a delete
 * acknowledgement. Blocks of a running stream do not reach OnFrame, because CatalogueHandler takes
 * them while ExpectedReply is '^'.
 */
#include "core/families/GasGroupHandler.h"

#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {

GasGroupHandler::GasGroupHandler(LogQueryRule usesLogQuery) : CatalogueHandler('^'), usesLogQuery_(usesLogQuery) {}

void GasGroupHandler::OnFrame(Engine& engine, const Reply& frame) const {
  switch (frame.Code()) {
    case 'X': engine.Downloads().OnDownloadReply(engine, frame); return;
    case 'Z':
      // The same 'Z' answers a log query or a delete, and the device type decides which. The rule
      // is called without a check, so it must not be null.
      if (usesLogQuery_(engine.State().DeviceTypeCode)) {
        engine.Downloads().OnDownloadReply(engine, frame);
      } else {
        AcknowledgeAutoLogsDeleted(engine, frame);
      }
      return;
    case 'h': engine.Downloads().OnRealtimeSample(engine, frame); return;
    case 's': AcknowledgeAllLogsDeleted(engine, frame); return;
    case 'T':
    case 'V': engine.Config().OnConfigReply(engine, frame); return;
    // GSM, GPRS and channel setup replies belong to the accessories.
    default: engine.Accessories().OnAccessoryReply(engine, frame); return;
  }
}

}  // namespace tarvin
