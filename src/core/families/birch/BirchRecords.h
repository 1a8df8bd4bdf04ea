#pragma once
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

// Birch streams packets of 12-byte records.
LogRecordLayout BirchStreamLayout();

}  // namespace tarvin
