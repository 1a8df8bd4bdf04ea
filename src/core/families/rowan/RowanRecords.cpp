#include "core/families/rowan/RowanRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

void Value(const std::uint8_t* r, const LoggerState&, ReadingRow& row) { row[0] = Tenths(ReadS32(r + 4)); }

bool HasValue(const std::uint8_t* r) { return ReadS32(r + 4) != 0; }

}  // namespace

LogRecordLayout RowanStreamLayout() { return {10, false, Value, HasValue}; }

}  // namespace tarvin
