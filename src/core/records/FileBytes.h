#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvin {

enum class FileReadStatus { Ok, CannotOpen, TooLarge };

// Reads a whole file into `bytes` with one allocation. Files above maxBytes are
// refused without being read.
FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes);

// Writes `bytes` to a new file beside `target` and renames it over the target,
// so a failed write leaves any old file whole. False when any step fails (the
// temporary file is removed then).
bool WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes);

}  // namespace tarvin
