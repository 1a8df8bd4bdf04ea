/*
 * Adds a gprs command with two steps, show and set. Both open a session, connect, turn away a
 * logger without a GPRS module and read its settings into the session's state, from which the
 * output is printed. Set lays the given options over the values just read, fits and checks them,
 * writes the whole group and reads it again, so what it prints was read after the write.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/AccessoryCommands.h"
#include "cli/AccessorySessionCli.h"
#include "cli/CliContext.h"
#include "core/accessory/AccessoryText.h"
#include "core/accessory/GprsExchange.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"

namespace tarvin::cli {
namespace {

// An option left out stays unset, which is how Set knows to keep the value read from the logger.
struct GprsOptions {
  std::string port;
  bool json = false;
  std::optional<std::string> ip;
  std::optional<std::string> portNumber;
  std::optional<std::string> apn;
};

// The layout is printed with the settings because it decides how many bytes each field holds. JSON
// returns early, so the two forms never mix on standard output.
void Print(const LoggerState& state, bool json) {
  const GprsSettings& gprs = state.Gprs;
  const char* layout = state.LongGprsLayout ? "long" : "short";
  if (json) {
    std::cout << nlohmann::json{{"ip", ShownText(gprs.ip)},
                                {"port", ShownText(gprs.port)},
                                {"apn", ShownText(gprs.apn)},
                                {"layout", layout}}
                     .dump(2)
              << '\n';
    return;
  }
  std::cout << "Remote IP: " << Printable(gprs.ip) << "\nRemote Port: " << Printable(gprs.port)
            << "\nAPN: " << Printable(gprs.apn) << "\nLayout: " << layout << '\n';
}

// Fills the session's Gprs state, which Print and Set use afterwards. The step itself returns true
// every time, so a false result can only come from Run.
bool Read(AccessoryCliSession& s) {
  return s.Run(AccessoryEvent::GprsRead, [&s](Engine& engine) {
    s.accessories.ReadGprs(engine);
    return true;
  });
}

// Connected to a logger with a GPRS module, its settings read.
bool Prepare(AccessoryCliSession& s) {
  if (!s.Connect()) return false;
  // Asked before the read, so a logger without the module gets no GPRS read from here.
  if (!s.GetEngine().CanGprsSetup()) {
    Fail("This logger has no GPRS module.");
    return false;
  }
  return Read(s);
}

// A typed text as the module's field takes it, with a word when it is cut.
std::string Fitted(const std::string& typed, std::size_t width, const char* name) {
  // Converted first, because the width counts bytes in code page 936, where a Chinese character
  // takes two. With a width of 4, "80801" becomes "8080". The notice goes to standard error and
  // leaves the JSON on standard output intact.
  std::string text = Utf8ToCp936(typed);
  if (text.size() > width) {
    std::cerr << "The " << name << " was cut to " << width << " characters.\n";
    text.resize(width);
  }
  return text;
}

void Show(const CommonOptions& common, const GprsOptions& options) {
  AccessoryCliSession s(common, options.port);
  if (Prepare(s)) Print(s.State(), options.json);
}

void Set(const CommonOptions& common, const GprsOptions& options) {
  AccessoryCliSession s(common, options.port);
  if (!Prepare(s)) return;
  // The widths depend on the layout found by the read, so Prepare has to come first.
  const GprsFieldWidths widths = GprsWidths(s.State().LongGprsLayout ? GprsLayout::Long : GprsLayout::Short);
  GprsSettings wanted = s.State().Gprs;
  if (options.ip) wanted.ip = Fitted(*options.ip, widths.ip, "remote IP");
  if (options.portNumber) wanted.port = Fitted(*options.portNumber, widths.port, "remote port");
  if (options.apn) wanted.apn = Fitted(*options.apn, widths.apn, "APN");
  // Checks the merged settings, kept values included, and leaves with ExitUnsendable before
  // anything is written.
  if (const Result<void> checked = CheckGprsTexts(wanted); !checked) return Fail(checked.error(), ExitUnsendable);
  const bool written =
      s.Run(AccessoryEvent::GprsWritten, [&](Engine& engine) { return s.accessories.WriteGprs(engine, wanted); });
  if (written && Read(s)) Print(s.State(), options.json);
}

}  // namespace

// The callbacks run during parsing, after this function has returned. The shared pointers they
// copy keep the options alive, while common is held by reference and must outlive the parse.
void AddGprsCommand(CLI::App& app, const CommonOptions& common) {
  auto* gprs = app.add_subcommand("gprs", "Read or change where the logger's GPRS module sends its readings");
  gprs->require_subcommand(1);
  auto showOptions = std::make_shared<GprsOptions>();
  auto* show = AddAccessoryStep(gprs, "show", "Print the remote IP, port and APN", showOptions);
  show->callback([&common, showOptions] { Show(common, *showOptions); });

  auto setOptions = std::make_shared<GprsOptions>();
  auto* set = AddAccessoryStep(gprs, "set", "Change the remote IP, port or APN; the rest keep the values read", setOptions);
  set->add_option("--ip", setOptions->ip, "Remote IP address or host (15 characters, 32 in the long layout)");
  set->add_option("--port-number", setOptions->portNumber, "Remote port (up to 4 characters)");
  set->add_option("--apn", setOptions->apn, "Access point name (32 characters, 28 in the long layout)");
  SendsValues(set);
  set->callback([&common, setOptions] { Set(common, *setOptions); });
}

}  // namespace tarvin::cli
