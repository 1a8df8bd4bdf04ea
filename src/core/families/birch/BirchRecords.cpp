#include "core/families/birch/BirchRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

void Values(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
  row[2] = static_cast<float>(ReadS16(r + 10));
}

}  // namespace

LogRecordLayout BirchStreamLayout() { return {12, false, Values, nullptr}; }

}  // namespace tarvin
