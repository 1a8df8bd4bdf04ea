#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"

namespace tarvin {

class WorkbookArchive;

// Workbooks write characters XML cannot carry as "_xHHHH_" (a tab may come
// as "_x0009_"); this puts them back.
std::string DecodeEscapedCharacters(std::string_view text);

// The workbook's table of shared texts, in order; phonetic runs are left out.
Result<std::vector<std::string>> ReadSharedStrings(const WorkbookArchive& archive, const std::string& part);

}  // namespace tarvin
