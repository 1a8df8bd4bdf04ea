#pragma once
#include <filesystem>
#include <string>

#include "core/base/FileBytes.h"
#include "core/records/RecordLayout.h"

namespace tarvin {

struct LoggerState;
class InstallationKey;

// Where the readings to be written come from, which the metadata trailer
// says: just taken from a logger (and then sealed, when there is a key), or
// read from the record file in view (OpenFilePath), of which the new file
// is a copy that names it (RecordSeal.h).
struct Provenance {
  bool fromLogger = false;
  const InstallationKey* sealKey = nullptr;
};

// The readings in view as the bytes of a record file in the given layout.
// False (and nothing encoded) when there are no channels to store.
bool EncodeRecordFile(const LoggerState& state, RecordLayout layout, std::string& bytes,
                      const Provenance& provenance = {});

// Writes the readings in view in the current layout, replacing `file` only once
// the new file is complete (or, with ExistingFile::Keep, never); on success
// OpenFilePath names it. False when the readings cannot be stored (no
// channels) or the file cannot be written; `error` then says why the write failed.
bool RecordFileWriter(LoggerState& state, const std::filesystem::path& file,
                      ExistingFile existing = ExistingFile::Replace, std::error_code* error = nullptr,
                      const Provenance& provenance = {});

// The document's File Save: the earlier layout, which older readers expect.
bool StoreRecordDocument(const LoggerState& state, const std::filesystem::path& file);

}  // namespace tarvin
