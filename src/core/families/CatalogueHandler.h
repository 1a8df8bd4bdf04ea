#pragma once
#include <cstdint>

#include "core/session/FamilyHandler.h"
#include "core/session/Host.h"

namespace tarvin {

// The reply rules every family shares: while the family's stream runs every
// block is download data; otherwise blocks under 20 bytes and frames with a
// wrong check byte (up to 200 bytes) are dropped, and the rest go to OnFrame.
class CatalogueHandler : public FamilyHandler {
 public:
  // streamCode: the ExpectedReply value that means "stream running" (0: none).
  explicit CatalogueHandler(std::uint8_t streamCode) : streamCode_(streamCode) {}
  void OnBlock(Engine& engine, const Reply& block) const final;
  bool IsStreaming(const LoggerState& state) const final;

 protected:
  virtual void OnFrame(Engine& engine, const Reply& frame) const = 0;

 private:
  std::uint8_t streamCode_;
};

struct AckTexts {
  const char* success;
  const char* failure;
  MessageStyle shown;
};

// Ends the exchange (timer 2 killed, progress window hidden), tells the host
// the outcome and shows the success text when the status byte is 1,
// otherwise the failure text.
void ShowAcknowledgement(Engine& engine, const Reply& reply, const AckTexts& texts);
// The same, for an operation that ends with it: ExpectedReply := 0 as well.
void FinishWithAcknowledgement(Engine& engine, const Reply& reply, const AckTexts& texts);
// The Willow group's answers to its deletes ('Z' of 21 bytes, and 's'),
// which Gas and Birch share.
void AcknowledgeAutoLogsDeleted(Engine& engine, const Reply& frame);
void AcknowledgeAllLogsDeleted(Engine& engine, const Reply& frame);

}  // namespace tarvin
