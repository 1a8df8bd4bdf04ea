/*
 * Sends checked frames to the configuration, the accessories or an acknowledgement worded by
 * texts_; stream blocks are taken earlier, by CatalogueHandler.
 */
#include "core/families/StreamGroupHandler.h"

#include "core/session/Engine.h"

namespace tarvin {
namespace {
constexpr std::uint8_t StreamRunning = 'X';
}

// Copying texts copies pointers, not characters, so the strings must outlive the handler.
StreamGroupHandler::StreamGroupHandler(Texts texts) : CatalogueHandler(StreamRunning), texts_(texts) {}

void StreamGroupHandler::OnFrame(Engine& engine, const Reply& frame) const {
  switch (frame.Code()) {
    case 'Z': FinishWithAcknowledgement(engine, frame, texts_.logsDeleted); return;
    case '\\': FinishWithAcknowledgement(engine, frame, texts_.timeSet); return;
    // Configuration blocks, write acknowledgements and Spruce's refresh
    // interval exchange belong to the configuration.
    case 'T':
    case 'V':
    case '^':
    case '`': engine.Config().OnConfigReply(engine, frame); return;
    default: engine.Accessories().OnAccessoryReply(engine, frame); return;
  }
}

}  // namespace tarvin
