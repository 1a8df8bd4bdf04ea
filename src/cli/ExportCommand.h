#pragma once

namespace CLI {
class App;
}

namespace tarvin::cli {

struct CommonOptions;

// export FILE [--bmp OUT] [--png OUT] [--size WxH|N] [--pdf OUT] [--from T --to T]:
// the record file's graph as a 16-bit bitmap and/or a PNG picture, its readings
// as a PDF report, drawn without a display.
void AddExportCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
