#pragma once

namespace CLI {
class App;
}

namespace tarvin::cli {

struct CommonOptions;

// export FILE [--bmp OUT] [--png OUT] [--size WxH|N] [--pdf OUT] [--xlsx OUT]
// [--csv OUT [--delimiter C]] [--from T --to T]: the record file's graph as a
// 16-bit bitmap and/or a PNG picture drawn without a display, its readings as
// a PDF report, a workbook or CSV, optionally only those of a time range.
void AddExportCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
