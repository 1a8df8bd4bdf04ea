#pragma once
#include <filesystem>
#include <string>

#include "core/archive/Archive.h"
#include "core/base/Result.h"

namespace tarvin {

struct LoggerState;

// Makes a logger's history (its readings across downloads) the document in
// view: identity and channels from `latestRecord`, its newest record file,
// opened as File Open opens it (its limits too), then the history's readings in place of that
// file's. The document is titled "<serial> whole history" and names a file
// that does not exist yet, so Save never offers to overwrite a download.
// More readings than a document holds keep the newest; the returned note
// says how many were left out (empty when none).
Result<std::string> LoadHistoryDocument(LoggerState& state, const LoggerHistory& history,
                                        const std::filesystem::path& latestRecord);

}  // namespace tarvin
