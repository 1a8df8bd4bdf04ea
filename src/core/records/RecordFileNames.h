#pragma once
#include <string>
#include <string_view>

#include "core/state/Limits.h"

namespace tarvin {

struct LoggerState;

inline constexpr std::string_view RecordFileExtension = ".trvd";
inline constexpr std::string_view ConvertedCopySuffix = "_C.trvd";

// "SSSSSSSSSS_YYYYMMDD_hhmm.trvd" from the serial number and the last
// reading's time stamp; needs at least one reading. Bytes that could take a
// name out of its folder or hide it (path separators, dots, control and
// non-ASCII bytes) become '-', so the name keeps its length and shape.
std::string StandardRecordName(const LoggerState& state);

// The standard name for number 1, and for a later record of the same logger
// and minute that must not replace an earlier one, the same with "-N"
// before the extension ("..._0829-2.trvd").
std::string NumberedRecordName(const LoggerState& state, int number);

// The same with "_C" before the extension: the Fahrenheit copy.
std::string ConvertedCopyName(const LoggerState& state);

// Whether a path names a converted copy (the suffix after its first character).
bool IsConvertedCopyPath(std::string_view path);

}  // namespace tarvin
