#pragma once
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

// Rowan streams packets of 10-byte records; a record whose value is 0 holds
// no reading.
LogRecordLayout RowanStreamLayout();

}  // namespace tarvin
