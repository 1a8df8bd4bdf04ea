#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliContext.h"
#include "cli/FileCommands.h"
#include "core/records/SaveReadings.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"
#include "core/view/TemperatureConversion.h"

namespace tarvin::cli {
namespace {

void RunConvert(const std::string& file, const CommonOptions& common) {
  const auto state = MakeCliState(common);
  if (!LoadRecordFile(*state, file)) return;
  if (state->ReadingCount == 0) return Fail("C/F conversion is not allowed: " + file + " holds no readings.");
  if (!ConvertToFahrenheit(*state)) {
    return Fail(state->ConversionAllowed == 1
                    ? "C/F conversion is not allowed: not every channel of " + file + " holds Celsius readings."
                    : "C/F conversion is not allowed: " + file + " is a converted copy already.");
  }
  // The window makes the Logfiles folder at start-up; the command does it
  // here, once the file it converts is read (it may be one about to move).
  MoveFormerRecords(common, *state);
  EnsureRecordFolder(*state);
  const Result<std::filesystem::path> saved = SaveConvertedCopy(*state);
  if (!saved) return Fail(saved.error());
  std::cout << saved->string() << '\n';
}

}  // namespace

void AddConvertCommand(CLI::App& app, const CommonOptions& common) {
  auto file = std::make_shared<std::string>();
  CLI::App* convert =
      app.add_subcommand("convert", "Convert a Celsius record file to Fahrenheit and save the copy in Logfiles");
  convert->add_option("FILE", *file, "Record file (.trvd)")->required();
  convert->callback([file, &common] { RunConvert(*file, common); });
}

}  // namespace tarvin::cli
