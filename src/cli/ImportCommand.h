#pragma once

namespace CLI {
class App;
}

namespace tarvin::cli {

struct CommonOptions;

// import BOOK.xlsx [--json]: a workbook's readings saved as a record file.
void AddImportCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
