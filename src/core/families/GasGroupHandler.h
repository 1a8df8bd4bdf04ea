#pragma once
#include <cstdint>

#include "core/families/CatalogueHandler.h"

namespace tarvin {

// Gas and Birch: packets 'X', realtime 'h', deletes answered by 's', and a
// log query 'Z' followed by a stream (ExpectedReply 94) where the device
// type downloads that way; otherwise 'Z' acknowledges a delete.
class GasGroupHandler : public CatalogueHandler {
 public:
  using LogQueryRule = bool (*)(std::uint16_t deviceType);
  explicit GasGroupHandler(LogQueryRule usesLogQuery);

 protected:
  void OnFrame(Engine& engine, const Reply& frame) const override;

 private:
  LogQueryRule usesLogQuery_;
};

}  // namespace tarvin
