#pragma once
#include "cli/Commands.h"

namespace CLI {
class App;
}

namespace tarvin::cli {

// tarvin-cli gsm show|set [--port PATH] [--json] ...
void AddGsmCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli gprs show|set [--port PATH] [--json] ...
void AddGprsCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli wifi show|set|scan|restart [--port PATH] [--json] ...
void AddWifiCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli channels show|set [--port PATH] [--json] ...
void AddChannelsCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli co2-calibration show|set VALUE [--port PATH] [--json]
void AddCo2CalibrationCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
