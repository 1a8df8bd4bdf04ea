#pragma once
#include <cstdint>
#include <string>

namespace tarvin {

struct OpenedFile {
  std::string OpenFilePath;
  std::string OpenFileTitle;
  // Whether the readings in view may still be converted between C and F.
  std::int32_t ConversionAllowed = 0;
};

}  // namespace tarvin
