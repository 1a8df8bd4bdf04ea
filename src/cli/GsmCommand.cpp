/*
 * Adds a gsm command whose show step prints the alarm phone numbers and interval and whose set
 * step changes them. Both connect and read the settings into the session's state first. Set copies
 * that state, replaces only what was given, checks and writes the result, then reads once more
 * before printing.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/AccessoryCommands.h"
#include "cli/AccessorySessionCli.h"
#include "cli/CliContext.h"
#include "core/accessory/AccessoryText.h"
#include "core/accessory/GsmExchange.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"

namespace tarvin::cli {
namespace {

// Slot 0 of numbers belongs to --number1, and so on. The interval is wider here than in
// GsmSettings, so the option can be range-checked before it is narrowed.
struct GsmOptions {
  std::string port;
  bool json = false;
  std::array<std::optional<std::string>, 3> numbers;
  std::optional<std::uint32_t> interval;
};

// JSON lists the numbers in slot order without an index, while the text form counts them from 1.
void Print(const GsmSettings& gsm, bool json) {
  if (json) {
    nlohmann::json numbers = nlohmann::json::array();
    for (const std::string& number : gsm.numbers) numbers.push_back(ShownText(number));
    std::cout << nlohmann::json{{"numbers", numbers}, {"interval_s", gsm.intervalSeconds}}.dump(2) << '\n';
    return;
  }
  for (std::size_t i = 0; i < gsm.numbers.size(); ++i) {
    std::cout << "Phone number " << i + 1 << ": " << Printable(gsm.numbers[i]) << '\n';
  }
  std::cout << "Alarm interval: " << gsm.intervalSeconds << " s\n";
}

// Refreshes the Gsm state of the session. The step returns true every time, so a failure shows
// only through the result of Run.
bool Read(AccessoryCliSession& s) {
  return s.Run(AccessoryEvent::GsmRead, [&s](Engine& engine) {
    s.accessories.ReadGsm(engine);
    return true;
  });
}

void Show(const CommonOptions& common, const GsmOptions& options) {
  AccessoryCliSession s(common, options.port);
  if (!s.Connect() || !Read(s)) return;
  Print(s.State().Gsm, options.json);
}

void Set(const CommonOptions& common, const GsmOptions& options) {
  AccessoryCliSession s(common, options.port);
  // Whatever is not given keeps the value the logger holds.
  if (!s.Connect() || !Read(s)) return;
  GsmSettings wanted = s.State().Gsm;
  // The same index is used on both sides, so GsmSettings may not hold more numbers than the three
  // slots in GsmOptions.
  for (std::size_t i = 0; i < wanted.numbers.size(); ++i) {
    if (options.numbers[i]) wanted.numbers[i] = *options.numbers[i];
  }
  // Nothing is lost in the cast: the option accepts 0 to 65535 only, exactly what 16 bits hold.
  if (options.interval) wanted.intervalSeconds = static_cast<std::uint16_t>(*options.interval);
  if (const Result<void> checked = CheckGsmTexts(wanted); !checked) return Fail(checked.error(), ExitUnsendable);
  const bool written = s.Run(AccessoryEvent::GsmWritten, [&](Engine& engine) { return s.accessories.WriteGsm(engine, wanted); });
  // Prints only when both the write and the second read succeed.
  if (written && Read(s)) Print(s.State().Gsm, options.json);
}

}  // namespace

void AddGsmCommand(CLI::App& app, const CommonOptions& common) {
  auto* gsm = app.add_subcommand("gsm", "Read or change the alarm phone numbers of the logger's GSM module");
  gsm->require_subcommand(1);
  auto showOptions = std::make_shared<GsmOptions>();
  auto* show = AddAccessoryStep(gsm, "show", "Print the phone numbers and the alarm interval", showOptions);
  show->callback([&common, showOptions] { Show(common, *showOptions); });

  auto setOptions = std::make_shared<GsmOptions>();
  auto* set = AddAccessoryStep(gsm, "set", "Change the phone numbers or the interval; the rest keep the values read",
                               setOptions);
  // Slot i gets option i + 1, so slot 2 is filled by --number3. The bound has to match the size of
  // GsmOptions::numbers.
  for (std::size_t i = 0; i < 3; ++i) {
    set->add_option("--number" + std::to_string(i + 1), setOptions->numbers[i],
                    "Phone number " + std::to_string(i + 1) + " (up to 20 characters; \"\" clears it)");
  }
  // The range protects the narrowing in Set. Values below 60 pass this check.
  set->add_option("--interval", setOptions->interval, "Alarm interval in seconds (at least 60 is sent)")
      ->check(CLI::Range(0, 65535));
  SendsValues(set);
  set->callback([&common, setOptions] { Set(common, *setOptions); });
}

}  // namespace tarvin::cli
