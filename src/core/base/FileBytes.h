#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/base/LargeMemory.h"

namespace tarvin {

enum class FileReadStatus { Ok, CannotOpen, TooLarge };

// Reads a whole file into `bytes` with one allocation. Files above maxBytes are
// refused without being read.
FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes);
// The same into a large buffer: for files of megabytes that are only parsed.
FileReadStatus ReadFileBytes(const std::filesystem::path& file, std::size_t maxBytes, LargeBuffer& bytes);

// What a write does with a file already at the target.
enum class ExistingFile { Replace, Keep };

// Writes `bytes` to a new hidden file beside `target` and renames it over the
// target, so a failed write leaves any old file whole; the folder is synced
// so the rename survives a power loss. With ExistingFile::Keep an existing
// target stays and the write fails with EEXIST. False when any step fails
// (the temporary file is removed then, and `error`, when given, says why).
// Temporaries that an earlier write left behind when its process died are
// removed from the folder on the way.
bool WriteFileReplacing(const std::filesystem::path& target, std::string_view bytes,
                        ExistingFile existing = ExistingFile::Replace, std::error_code* error = nullptr);

// Removes the temporaries of WriteFileReplacing in `folder` whose writer is
// gone: its process no longer runs, or the file is older than a write can take.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Creates a new empty file under a hidden name beside `target`, for a writer
// that then renames it over the target; false when the folder takes no file.
bool CreateFileBeside(const std::filesystem::path& target, std::filesystem::path& created);

}  // namespace tarvin
