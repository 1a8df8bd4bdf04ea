// The workbook reader over arbitrary bytes: every file Data Imput is given.
// The reader takes a path, so each input is written to a file of its own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "LoggerInView.h"
#include "core/export/WorkbookImport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path book =
      std::filesystem::temp_directory_path() / ("tarvin-fuzz-" + std::to_string(::getpid()) + ".xlsx");
  {
    std::ofstream out(book, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tarvin::LoggerState& state = tarvin::fuzz::SharedState();
  state.ReadingCount = 0;
  (void)tarvin::ReadWorkbookReadings(book, state);
  return 0;
}
