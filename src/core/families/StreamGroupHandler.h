#pragma once
#include "core/families/CatalogueHandler.h"

namespace tarvin {

// Spruce, SpruceB, Juniper, Alder, AlderB, CedarDuo and Rowan: downloads are
// one stream (every block while ExpectedReply is 88), deletes answer 'Z',
// time sets answer '\'; each family words the outcome in its own boxes.
class StreamGroupHandler : public CatalogueHandler {
 public:
  struct Texts {
    AckTexts logsDeleted;
    AckTexts timeSet;
  };
  explicit StreamGroupHandler(Texts texts);

 protected:
  void OnFrame(Engine& engine, const Reply& frame) const override;

 private:
  Texts texts_;
};

}  // namespace tarvin
