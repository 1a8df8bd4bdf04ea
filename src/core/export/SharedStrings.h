#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Result.h"

namespace tarvin {

class WorkbookArchive;

// The table is refused past these, before it fills the memory: 140,000
// readings of eleven columns, each cell a text of its own, fit with room to
// spare, while a packed part can hold tens of millions of empty entries.
inline constexpr std::size_t MaxSharedStrings = 2'000'000;
inline constexpr std::size_t MaxSharedStringBytes = 64u << 20;

// Workbooks write characters XML cannot carry as "_xHHHH_" (a tab may come
// as "_x0009_"); this puts them back.
std::string DecodeEscapedCharacters(std::string_view text);

// The workbook's table of shared texts, in order; phonetic runs are left out.
// Fails past MaxSharedStrings entries or MaxSharedStringBytes of text.
Result<std::vector<std::string>> ReadSharedStrings(const WorkbookArchive& archive, const std::string& part);

}  // namespace tarvin
