#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/state/RecordMetadata.h"

namespace tarvin {

struct OpenedFile {
  std::string OpenFilePath;
  std::string OpenFileTitle;
  // Whether the readings in view may still be converted between C and F.
  std::int32_t ConversionAllowed = 0;
  // What the file in view (or the readings about to be saved) remembers of
  // how they were taken; none for files written without it.
  std::optional<RecordMetadata> FileMetadata;
};

}  // namespace tarvin
