#include "core/families/gas/GasHandler.h"

#include "core/families/CatalogueHandler.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

class Handler : public CatalogueHandler {
 public:
  Handler() : CatalogueHandler('^') {}

 protected:
  void OnFrame(Engine& engine, const Reply& frame) const override {
    switch (frame.Code()) {
      case 'X': engine.Downloads().OnDownloadReply(engine, frame); return;
      case 'Z':
        if (GasUsesLogQuery(engine.State().DeviceTypeCode)) {
          engine.Downloads().OnDownloadReply(engine, frame);
        } else {
          AcknowledgeAutoLogsDeleted(engine, frame);
        }
        return;
      case 'h': engine.Downloads().OnRealtimeSample(engine, frame); return;
      case 's': AcknowledgeAllLogsDeleted(engine, frame); return;
      case 'T':
      case 'V': engine.Config().OnConfigReply(engine, frame); return;
      default: engine.Accessories().OnAccessoryReply(engine, frame); return;
    }
  }
};

}  // namespace

bool GasUsesLogQuery(std::uint16_t deviceType) { return deviceType >= 70 && deviceType <= 72; }

const FamilyHandler& GasHandler() {
  static const Handler handler;
  return handler;
}

}  // namespace tarvin
