/*
 * Sorts incoming blocks for a logger family and reports acknowledgements. OnBlock gives blocks to
 * the download while a stream runs and otherwise passes checked frames to the family's OnFrame,
 * which can close an operation through the acknowledgement functions below.
 */
#include "core/families/CatalogueHandler.h"

#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
bool CatalogueHandler::IsStreaming(const LoggerState& state) const {
  // ExpectedReply is 0 after a finished operation, so without the first test a family with
  // streamCode_ 0 would seem to stream while idle.
  return streamCode_ != 0 && state.ExpectedReply == streamCode_;
}

void CatalogueHandler::OnBlock(Engine& engine, const Reply& block) const {
  if (IsStreaming(engine.State())) {
    engine.Downloads().OnStreamBlock(engine, block);
    return;
  }
  if (block.length < EmptyFrameLength || !block.ChecksumValid()) return;
  OnFrame(engine, block);
}

void ShowAcknowledgement(Engine& engine, const Reply& reply, const AckTexts& texts) {
  engine.EndExchange();
  const bool accepted = reply.Status() == 1;
  engine.GetHost().OnAcknowledged(reply.Code(), accepted);
  engine.GetHost().ShowMessage(accepted ? texts.success : texts.failure, texts.shown);
}

void FinishWithAcknowledgement(Engine& engine, const Reply& reply, const AckTexts& texts) {
  // Cleared before the host is called, so a value set from within its callbacks is not wiped.
  engine.State().ExpectedReply = 0;
  ShowAcknowledgement(engine, reply, texts);
}

void AcknowledgeAutoLogsDeleted(Engine& engine, const Reply& frame) {
  static constexpr AckTexts texts{"\r\nSuccess.", "\r\n004 Failed, please try again.", MessageStyle::Dialog};
  // A 'Z' of another length is dropped and leaves the exchange open.
  if (frame.length == AckLength) FinishWithAcknowledgement(engine, frame, texts);
}

void AcknowledgeAllLogsDeleted(Engine& engine, const Reply& frame) {
  static constexpr AckTexts texts{"Success.", "Failed, please try again.", MessageStyle::Dialog};
  FinishWithAcknowledgement(engine, frame, texts);
}

}  // namespace tarvin
