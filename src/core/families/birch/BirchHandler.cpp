#include "core/families/birch/BirchHandler.h"

#include "core/families/CatalogueHandler.h"
#include "core/session/Engine.h"

namespace tarvin {
namespace {

class Handler : public CatalogueHandler {
 public:
  Handler() : CatalogueHandler('^') {}

 protected:
  void OnFrame(Engine& engine, const Reply& frame) const override {
    switch (frame.Code()) {
      case 'X':
      case 'Z': engine.Downloads().OnDownloadReply(engine, frame); return;
      case 'h': engine.Downloads().OnRealtimeSample(engine, frame); return;
      case 's': AcknowledgeAllLogsDeleted(engine, frame); return;
      case 'T':
      case 'V': engine.Config().OnConfigReply(engine, frame); return;
      // Channel setup replies belong to the accessories.
      default: engine.Accessories().OnAccessoryReply(engine, frame); return;
    }
  }
};

}  // namespace

const FamilyHandler& BirchHandler() {
  static const Handler handler;
  return handler;
}

}  // namespace tarvin
