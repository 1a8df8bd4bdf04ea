/*
 * Reads and changes the channel setup of loggers with universal inputs or Birch channels. Both
 * subcommands connect, find out which kind of setup the logger has and read it into the session's
 * state. Showing prints that state; setting applies the edits to a copy, checks the units, writes
 * the whole setup, and reads it again before printing. Text output is produced from the same JSON
 * as --json, so the two name their fields alike.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/AccessoryCommands.h"
#include "cli/AccessorySessionCli.h"
#include "cli/CliContext.h"
#include "core/accessory/AccessoryText.h"
#include "core/base/ControlBytes.h"
#include "core/logger/ChannelSetupKind.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"

namespace tarvin::cli {
namespace {

// The universal logger answers its write at once and arms no reply timer.
constexpr std::chrono::seconds WriteLimit{5};

// channel and edits are filled only by set; show uses just the port and the format.
struct ChannelsOptions {
  std::string port;
  bool json = false;
  int channel = 0;
  std::vector<std::string> edits;
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::optional<long long> WholeNumber(const std::string& text, long long lowest, long long highest) {
  long long value = 0;
  // from_chars skips no spaces and takes no plus sign, and it stops at the first character that
  // does not fit. Requiring the end of the text refuses "4.5" and "4mA", empty text gives an
  // error, and so does a number too large for long long.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) return std::nullopt;
  return value;
}

// The index of a choice given by its name, its first word after the number
// ("current" for "1. Current (mA)") or its number from 1.
template <std::size_t N, typename Name>
std::optional<std::uint8_t> Choice(const std::string& text, const std::array<Name, N>& names) {
  // The first match wins, and letter case is ignored for names. The number typed counts from 1,
  // while the index returned counts from 0: "2" gives 1.
  for (std::size_t i = 0; i < N; ++i) {
    const std::string name(names[i]);
    const std::size_t dot = name.find(". ");
    // For "1. Current (mA)" the dot is at 1, the word starts at 3 and the next space is at 10,
    // giving 7 characters, "Current". Without a further space the length is huge and substr stops
    // at the end of the name.
    const std::string word = dot == std::string::npos ? name : name.substr(dot + 2, name.find(' ', dot + 2) - dot - 2);
    if (Lower(text) == Lower(name) || Lower(text) == Lower(word) || text == std::to_string(i + 1)) {
      return static_cast<std::uint8_t>(i);
    }
  }
  return std::nullopt;
}

std::string ChoiceName(std::size_t index, std::span<const std::string_view> names) {
  // An index beyond the table is shown as its number from 1, the numbering Choice takes, so an
  // unknown value read from the logger can still be printed: index 9 beyond a shorter table gives
  // "10".
  return index < names.size() ? std::string(names[index]) : std::to_string(index + 1);
}

nlohmann::json UniversalJson(const UniversalInputs& inputs) {
  nlohmann::json channels = nlohmann::json::array();
  for (std::size_t c = 0; c < inputs.size(); ++c) {
    const UniversalInput& in = inputs[c];
    channels.push_back({{"channel", c + 1},
                        {"input_type", ChoiceName(in.inputType, UniversalInputTypeNames)},
                        {"thermocouple_type", ChoiceName(in.thermocoupleType, ThermocoupleTypeNames)},
                        {"measure_low", in.measureLow},
                        {"measure_high", in.measureHigh},
                        {"display_low", in.displayLow},
                        {"display_high", in.displayHigh},
                        {"unit", ShownText(in.unit)}});
  }
  return channels;
}

// Takes the whole state because the units are kept apart from the setup, in UserUnitTexts, with
// the same index as the channel.
nlohmann::json BirchJson(const LoggerState& state) {
  const BirchChannelSetup& setup = state.BirchChannels;
  nlohmann::json channels = nlohmann::json::array();
  for (std::size_t c = 0; c < setup.currents.size(); ++c) {
    const BirchCurrentInput& in = setup.currents[c];
    channels.push_back({{"channel", c + 1},
                        {"current_low", in.currentLow},
                        {"current_high", in.currentHigh},
                        {"display_low", in.displayLow},
                        {"display_high", in.displayHigh},
                        {"unit", ShownText(state.UserUnitTexts[c])}});
  }
  // The third channel has fields of its own, so it is added after the loop over the current
  // inputs.
  channels.push_back({{"channel", 3},
                      {"work_mode", setup.workMode < BirchWorkModeNames.size() ? BirchWorkModeNames[setup.workMode]
                                                                              : std::to_string(setup.workMode)},
                      {"unit", ShownText(state.UserUnitTexts[2])},
                      {"multiplier", setup.multiplier}});
  return channels;
}

void Print(const LoggerState& state, ChannelSetupKind kind, bool json) {
  const bool birch = kind == ChannelSetupKind::BirchChannels;
  const nlohmann::json channels = birch ? BirchJson(state) : UniversalJson(state.UniversalInputs);
  if (json) {
    std::cout << nlohmann::json{{"kind", birch ? "birch" : "universal"}, {"channels", channels}}.dump(2) << '\n';
    return;
  }
  for (const nlohmann::json& channel : channels) {
    std::cout << "Channel " << channel["channel"].get<int>() << '\n';
    // Strings are written without JSON quotes and with control characters escaped, since units
    // come from the logger and go to a terminal. Other values are printed as JSON writes them.
    for (const auto& [key, value] : channel.items()) {
      if (key != "channel") std::cout << "  " << key << ": " << (value.is_string() ? EscapeControls(value.get<std::string>()) : value.dump()) << '\n';
    }
  }
}

// Fills the session's state and returns whether the logger confirmed. The event waited for must
// match the request sent, so both are chosen by the same kind.
bool Read(AccessoryCliSession& s, ChannelSetupKind kind) {
  const bool birch = kind == ChannelSetupKind::BirchChannels;
  return s.Run(birch ? AccessoryEvent::BirchChannelsRead : AccessoryEvent::UniversalInputsRead, [&](Engine& engine) {
    if (birch) {
      s.accessories.ReadBirchChannels(engine);
    } else {
      s.accessories.ReadUniversalInputs(engine);
    }
    // The request itself gives no verdict here; success or failure arrives with the event.
    return true;
  });
}

// Connected to a logger with a channel setup, read; its kind, or None.
ChannelSetupKind Prepare(AccessoryCliSession& s) {
  // The kind can be judged only from the state of a connected logger, so connecting comes first.
  if (!s.Connect()) return ChannelSetupKind::None;
  const ChannelSetupKind kind = ChannelSetupOf(s.State());
  // The two kinds have different conditions for being ready: Birch channels ask the engine whether
  // their setup is allowed, the others need an idle engine.
  const bool ready = kind == ChannelSetupKind::BirchChannels ? s.GetEngine().CanChannelsSetup() : s.GetEngine().IsIdle();
  if (kind == ChannelSetupKind::None || !ready) {
    Fail(kind == ChannelSetupKind::None ? "This logger has no universal-input or Birch channel setup."
                                        : "The logger is busy (realtime sampling or logging); try again when it is idle.");
    return ChannelSetupKind::None;
  }
  // A failed read counts as None too, so any other result promises the callers that the setup in
  // the state was just read. Callers need no message of their own.
  return Read(s, kind) ? kind : ChannelSetupKind::None;
}

void Show(const CommonOptions& common, const ChannelsOptions& options) {
  AccessoryCliSession s(common, options.port);
  const ChannelSetupKind kind = Prepare(s);
  if (kind != ChannelSetupKind::None) Print(s.State(), kind, options.json);
}

// A KEY=VALUE edit applied to the channel; the message when it is not taken.
using Apply = std::function<std::string(const std::string& key, const std::string& value)>;

std::string ApplyEdits(const std::vector<std::string>& edits, const Apply& apply) {
  for (const std::string& edit : edits) {
    // Splitting at the first equals sign lets a value contain more of them: unit=a=b gives the key
    // unit and the value a=b. With unit= the value is empty and is still passed on.
    const std::size_t equals = edit.find('=');
    if (equals == std::string::npos) return "\"" + edit + "\" is not KEY=VALUE.";
    // The first problem ends the work with earlier edits already applied, so apply must act on a
    // copy that the caller can throw away.
    if (std::string problem = apply(edit.substr(0, equals), edit.substr(equals + 1)); !problem.empty()) return problem;
  }
  return {};
}

template <typename T>
std::string SetNumber(T& field, const std::string& key, const std::string& value, long long lowest, long long highest) {
  // The range is what makes the cast below lossless, so the bounds passed must fit the type of the
  // field. On failure the field keeps its value.
  const std::optional<long long> number = WholeNumber(value, lowest, highest);
  if (!number) return key + " takes a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) + ".";
  field = static_cast<T>(*number);
  return {};
}

std::string UnitText(const std::string& value, std::string& unit) {
  // The text is checked as typed, before conversion, and unit changes only when the check passes.
  if (const Result<void> checked = CheckAccessoryText("The unit symbol", value); !checked) return checked.error();
  // Units are held in code page 936, so their size from here on counts bytes of that encoding, not
  // the characters typed.
  unit = Utf8ToCp936(value);
  return {};
}

std::string EditUniversal(UniversalInput& in, const std::string& key, const std::string& value) {
  constexpr long long S16Low = -32768, S16High = 32767;
  if (key == "input_type" || key == "thermocouple_type") {
    // The key chooses the table of names to search, since a number such as 1 is valid in both.
    const auto index = key == "input_type" ? Choice(value, UniversalInputTypeNames) : Choice(value, ThermocoupleTypeNames);
    if (!index) return "\"" + value + "\" is not a " + key + ".";
    (key == "input_type" ? in.inputType : in.thermocoupleType) = *index;
    return {};
  }
  if (key == "measure_low") return SetNumber(in.measureLow, key, value, S16Low, S16High);
  if (key == "measure_high") return SetNumber(in.measureHigh, key, value, S16Low, S16High);
  if (key == "display_low") return SetNumber(in.displayLow, key, value, S16Low, S16High);
  // display_high takes the full 32-bit range, whereas the other three limits are held to 16 bits.
  if (key == "display_high") return SetNumber(in.displayHigh, key, value, INT32_MIN, INT32_MAX);
  if (key == "unit") {
    if (std::string problem = UnitText(value, in.unit); !problem.empty()) return problem;
    if (in.unit.size() > UnitSymbolWidth) {
      std::cerr << "The unit symbol was cut to " << UnitSymbolWidth << " characters.\n";
      in.unit.resize(UnitSymbolWidth);
    }
    return {};
  }
  return "Unknown key \"" + key + "\": use input_type, thermocouple_type, measure_low, measure_high, display_low, "
         "display_high or unit.";
}

std::string EditBirch(BirchChannelSetup& setup, BirchUnits& units, int channel, const std::string& key,
                      const std::string& value) {
  // The caller must have checked the channel to be 1 to 3, which gives an index of 0 to 2 into
  // units.
  const std::size_t c = static_cast<std::size_t>(channel - 1);
  if (key == "unit") return UnitText(value, units[c]);
  // Every path in this block returns, so below it the channel is 1 or 2 and the index stays within
  // the current inputs.
  if (channel == 3) {
    if (key == "work_mode") {
      const auto mode = Choice(value, BirchWorkModeNames);
      if (!mode) return "work_mode takes COUNT or RATE.";
      setup.workMode = *mode;
      return {};
    }
    if (key == "multiplier") {
      double number = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      // from_chars also reads inf and nan. A NaN would pass the comparison with 200000, because
      // every such comparison is false, so finiteness is tested separately. "1e3" is taken as 1000
      // and "0.5x" refused for its tail.
      if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) || std::fabs(number) > 200000) {
        return "multiplier takes a number from -200000 to 200000.";
      }
      setup.multiplier = static_cast<float>(number);
      return {};
    }
    return "Unknown key \"" + key + "\" for channel 3: use work_mode, unit or multiplier.";
  }
  BirchCurrentInput& in = setup.currents[c];
  // Currents are limited to what one unsigned byte holds, display values to 16 signed bits.
  if (key == "current_low") return SetNumber(in.currentLow, key, value, 0, 255);
  if (key == "current_high") return SetNumber(in.currentHigh, key, value, 0, 255);
  if (key == "display_low") return SetNumber(in.displayLow, key, value, -32768, 32767);
  if (key == "display_high") return SetNumber(in.displayHigh, key, value, -32768, 32767);
  return "Unknown key \"" + key + "\": use current_low, current_high, display_low, display_high or unit.";
}

void Set(const CommonOptions& common, const ChannelsOptions& options) {
  AccessoryCliSession s(common, options.port);
  // Reading first matters because the whole setup is written at once: channels and fields not
  // named in the edits go back with the values just read.
  const ChannelSetupKind kind = Prepare(s);
  if (kind == ChannelSetupKind::None) return;
  LoggerState& state = s.State();
  const bool birch = kind == ChannelSetupKind::BirchChannels;
  const int channels = birch ? 3 : 4;
  if (options.channel < 1 || options.channel > channels) {
    Fail("This logger has channels 1 to " + std::to_string(channels) + ".", 2);
    return;
  }
  bool written = false;
  if (birch) {
    // Edits go to copies, so a bad edit leaves the state as the logger reported it and nothing is
    // sent.
    BirchChannelSetup setup = state.BirchChannels;
    BirchUnits units{state.UserUnitTexts[0], state.UserUnitTexts[1], state.UserUnitTexts[2]};
    const std::string problem = ApplyEdits(options.edits, [&](const std::string& key, const std::string& value) {
      return EditBirch(setup, units, options.channel, key, value);
    });
    // Status 2 marks an edit that was typed wrongly; units that were understood but cannot be sent
    // get ExitUnsendable below.
    if (!problem.empty()) return Fail(problem, 2);
    if (const Result<void> checked = CheckBirchUnits(units); !checked) return Fail(checked.error(), ExitUnsendable);
    // No limit is given, so the default of 30 seconds applies, unlike the shorter one for
    // universal inputs.
    written = s.Run(AccessoryEvent::BirchChannelsWritten,
                    [&](Engine& engine) { return s.accessories.WriteBirchChannels(engine, setup, units); });
  } else {
    UniversalInputs inputs = state.UniversalInputs;
    // A reference into the copy, so the edits land in the full set that is written afterwards.
    UniversalInput& input = inputs[static_cast<std::size_t>(options.channel - 1)];
    const std::string problem = ApplyEdits(
        options.edits, [&](const std::string& key, const std::string& value) { return EditUniversal(input, key, value); });
    if (!problem.empty()) return Fail(problem, 2);
    // Covers all the inputs, so a unit read from a channel that was not edited can also stop the
    // write.
    if (const Result<void> checked = CheckUniversalUnits(inputs); !checked) return Fail(checked.error(), ExitUnsendable);
    written = s.Run(
        AccessoryEvent::UniversalInputsWritten,
        [&](Engine& engine) { return s.accessories.WriteUniversalInputs(engine, inputs); }, WriteLimit);
  }
  // The second read replaces the state with what the logger now holds, and state refers to that
  // same object, so the values printed are the logger's and not merely those requested.
  if (written && Read(s, kind)) Print(state, kind, options.json);
}

}  // namespace

void AddChannelsCommand(CLI::App& app, const CommonOptions& common) {
  auto* command = app.add_subcommand("channels", "Read or change the universal-input or Birch channel setup");
  command->require_subcommand(1);
  auto showOptions = std::make_shared<ChannelsOptions>();
  auto* show = AddAccessoryStep(command, "show", "Print every channel's setup", showOptions);
  show->callback([&common, showOptions] { Show(common, *showOptions); });

  auto setOptions = std::make_shared<ChannelsOptions>();
  auto* set = AddAccessoryStep(command, "set", "Change one channel (KEY=VALUE, keys as show --json prints them) and write",
                               setOptions);
  // Positional arguments are taken in the order declared: in "set 2 measure_low=4 unit=mA" the
  // channel is 2 and the other two words are edits.
  set->add_option("channel", setOptions->channel, "Channel number from 1")->required();
  set->add_option("edits", setOptions->edits, "Edits such as measure_low=4 or unit=mA")->required();
  SendsValues(set);
  set->callback([&common, setOptions] { Set(common, *setOptions); });
}

}  // namespace tarvin::cli
