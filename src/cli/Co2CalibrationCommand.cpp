/*
 * Adds the co2-calibration command with its show and set steps. Both connect, check that the
 * logger can be calibrated and run their exchanges under a time limit. Set writes first and then
 * uses the same read as show, so the value printed is the one the logger gave back.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/AccessoryCommands.h"
#include "cli/AccessorySessionCli.h"
#include "cli/CliContext.h"
#include "core/accessory/Co2CalibrationExchange.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

// The logger answers at once or not at all; it arms no reply timer.
constexpr std::chrono::seconds AnswerLimit{5};

// value is wider than the 16 bits that are sent, so the checks see the number as typed, before it
// is narrowed.
struct CalibrationOptions {
  std::string port;
  bool json = false;
  std::uint32_t value = 0;
};

void Print(std::uint16_t value, bool json) {
  if (json) {
    std::cout << nlohmann::json{{"value", value}}.dump(2) << '\n';
  } else {
    std::cout << "Calibrate Value: " << value << '\n';
  }
}

// Each refusal has been reported and has set the exit status by the time this returns false, so
// callers simply stop.
bool Prepare(AccessoryCliSession& s) {
  if (!s.Connect()) return false;
  if (!s.GetEngine().CanCalibrate()) {
    Fail("Only the CO2 logger (Maple) takes a calibration value.");
    return false;
  }
  return true;
}

// Returns only whether the answer came; the value itself is left in the state's Co2Calibration,
// where both callers pick it up.
bool Read(AccessoryCliSession& s) {
  return s.Run(
      AccessoryEvent::CalibrationRead,
      [&s](Engine& engine) {
        s.accessories.ReadCalibration(engine);
        return true;
      },
      AnswerLimit);
}

void Show(const CommonOptions& common, const CalibrationOptions& options) {
  AccessoryCliSession s(common, options.port);
  if (Prepare(s) && Read(s)) Print(s.State().Co2Calibration, options.json);
}

void Set(const CommonOptions& common, const CalibrationOptions& options) {
  // Checked before a session exists, so a refused value ends with status 2 and no logger is
  // contacted.
  if (const std::string problem = Co2CalibrationProblem(options.value); !problem.empty()) return Fail(problem, 2);
  AccessoryCliSession s(common, options.port);
  if (!Prepare(s)) return;
  // Loses no bits, since the option's Range check stops at 65535.
  const auto value = static_cast<std::uint16_t>(options.value);
  const bool answered = s.Run(
      AccessoryEvent::CalibrationWritten,
      [&](Engine& engine) {
        s.accessories.WriteCalibration(engine, value);
        return true;
      },
      AnswerLimit);
  // The write's answer carries no verdict: only a read-back shows it took.
  if (!answered || !Read(s)) return;
  Print(s.State().Co2Calibration, options.json);
  // The read has replaced Co2Calibration by now: after writing 800, a read of 400 prints 400 and
  // then fails with status 1.
  if (s.State().Co2Calibration != value) Fail("The logger did not take the calibration value.");
}

}  // namespace

void AddCo2CalibrationCommand(CLI::App& app, const CommonOptions& common) {
  auto* command = app.add_subcommand("co2-calibration", "Read or write the CO2 logger's calibration value");
  command->require_subcommand(1);
  auto showOptions = std::make_shared<CalibrationOptions>();
  auto* show = AddAccessoryStep(command, "show", "Print the calibration value", showOptions);
  // The callback runs after this function has returned, so it shares ownership of the options;
  // common is held by reference and must outlive the parse.
  show->callback([&common, showOptions] { Show(common, *showOptions); });

  auto setOptions = std::make_shared<CalibrationOptions>();
  auto* set = AddAccessoryStep(command, "set", "Write a calibration value and read it back", setOptions);
  // Range only keeps the number within 16 bits: 200 gets past the parser and is left to
  // Co2CalibrationProblem in Set.
  set->add_option("value", setOptions->value, "Calibration value in ppm, 300 to 5000")->required()->check(CLI::Range(0, 65535));
  SendsValues(set);
  set->callback([&common, setOptions] { Set(common, *setOptions); });
}

}  // namespace tarvin::cli
