#pragma once

namespace CLI {
class App;
}

namespace tarvin::cli {

struct CommonOptions;

// export FILE --bmp OUT [--size WxH]: the record file's graph as a 16-bit bitmap.
void AddExportCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
