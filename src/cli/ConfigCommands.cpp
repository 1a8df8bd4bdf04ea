/*
 * Connects to a logger to print its setup pane, change items in it, or set its clock. Showing and
 * changing share one path: an OperationSession is opened, ReadPane connects and reads the
 * configuration, and the pane it returns is printed or edited. A change parses its edits before
 * connecting and puts them all into the pane before a single write, so a refused edit leaves the
 * logger unwritten. A failed step reports itself or relies on the session's message, and its
 * caller simply returns.
 */
#include "cli/ConfigCommands.h"

#include <CLI/CLI.hpp>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/OperationSession.h"
#include "core/base/Cp936.h"
#include "core/config/ConfigCodec.h"
#include "core/config/ItemText.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

// A write and the steps that follow it stay unanswered at most this long.
constexpr std::chrono::seconds WriteLimit{60};

// Shared by show, set and sync-time. Fields a command does not register as options keep these
// defaults, so yes stays false for show.
struct ConfigOptions {
  std::string port;
  bool json = false;
  bool yes = false;
  bool passwordOnStdin = false;
  std::vector<std::string> edits;
};

// Comes from ParseEdit, so item is within 1..65535. The value is still the text as typed;
// ApplyEdits converts it.
struct Edit {
  int item = 0;
  std::string value;
};

// The switch has no default label, so a compiler can warn when a new kind is not handled; until
// then such a kind reads as "text".
const char* KindName(ItemKind kind) {
  switch (kind) {
    case ItemKind::Number: return "number";
    case ItemKind::Choice: return "choice";
    case ItemKind::Text: break;
  }
  return "text";
}

nlohmann::json PaneJson(const ConfigPane& pane) {
  // Created as an array rather than left null, so a pane without categories prints [] and not
  // null; items and choices are made the same way.
  nlohmann::json categories = nlohmann::json::array();
  for (const PaneCategory& category : pane.Model().Categories()) {
    nlohmann::json items = nlohmann::json::array();
    for (const PaneItem& item : category.items) {
      nlohmann::json choices = nlohmann::json::array();
      for (const std::string& choice : item.choices) choices.push_back(choice);
      // dump() throws on strings that are not UTF-8, so whatever text is put in here must be UTF-8
      // already.
      items.push_back({{"id", item.id},
                       {"caption", item.caption},
                       {"description", item.description},
                       {"kind", KindName(item.kind)},
                       {"choices", choices},
                       {"value", ShownText(item.value)},
                       {"read_only", item.readOnly},
                       {"hidden", item.hidden}});
    }
    categories.push_back({{"name", category.name}, {"items", items}});
  }
  return {{"pane", pane.Info().title}, {"pane_id", static_cast<int>(pane.Info().paneId)}, {"categories", categories}};
}

void PrintPane(const ConfigPane& pane) {
  std::cout << pane.Info().title << '\n';
  for (const PaneCategory& category : pane.Model().Categories()) {
    std::cout << category.name << '\n';
    for (const PaneItem& item : category.items) {
      // setw holds for the next field only, so each column sets its own. It is a minimum: item 113
      // is padded to five columns, while a caption longer than 22 pushes its value to the right
      // instead of being cut.
      std::cout << "  " << std::setw(5) << std::left << item.id << ' ' << std::setw(22) << item.caption << ' '
                << ShownText(item.value);
      if (item.readOnly) std::cout << "  [read-only]";
      // Hidden items are listed with this mark, although ApplyEdits refuses to change them.
      if (item.hidden) std::cout << "  [hidden]";
      std::cout << '\n';
    }
  }
}

// The management password as the options dialog would take it: the first
// line of standard input (never an argument, which others could see).
void TakePassword(LoggerState& state, bool fromStdin) {
  if (!fromStdin) return;
  std::string line;
  std::getline(std::cin, line);
  // Input with Windows line ends keeps its '\r' after getline, so "abc\r\n" becomes "abc". At end
  // of input the line is empty, and the empty text is stored all the same.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  state.ManagementPassword = line;
}

// Connects and reads the configuration; the pane that took it, or nullptr
// with the reason reported.
ConfigPane* ReadPane(OperationSession& session, const ConfigOptions& options) {
  // Put into the state before Connect, so the password is there for the connection and for the
  // read.
  TakePassword(*session.session.state, options.passwordOnStdin);
  if (!session.Connect()) return nullptr;
  const bool massStorage = session.session.state->MassStorageMode;
  const Family family = session.session.state->LoggerFamily;
  // The family is taken from the state after Connect has succeeded. Only a serial logger needs a
  // codec here; a mass-storage logger passes without one.
  if (!massStorage && FindConfigCodec(session.session.engine.Families(), family) == nullptr) {
    Fail("This logger's configuration cannot be read over its serial link.");
    return nullptr;
  }
  // Counted after connecting, so messages shown by Connect are not taken for the outcome of the
  // read.
  const std::size_t shown = session.session.host.messages.size();
  // The mass-storage logger says when its configuration was read; a serial
  // logger speaks only when something went wrong.
  const bool read = session.ReadConfiguration();
  const bool said = session.session.host.messages.size() > shown;
  // With read true, a count going from 2 to 3 means success for a mass-storage logger and failure
  // for a serial one; an unchanged count means the reverse. Reading the two kinds alike would turn
  // one's success into a failure.
  if (!read || said != massStorage) {
    // The family's message is already on standard error.
    if (!said) Fail("The logger did not answer the configuration read.");
    SetExitStatus(1);
    return nullptr;
  }
  ConfigPane* pane = session.config.PaneInView(session.session.engine);
  if (pane == nullptr || !pane->Built()) {
    Fail("This logger's setup pane is not available.");
    return nullptr;
  }
  return pane;
}

std::optional<Edit> ParseEdit(const std::string& text) {
  // Splits at the first '=', so "5=a=b" gives item 5 the value "a=b", and "5=" gives it an empty
  // value.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return std::nullopt;
  const std::optional<long long> item = ParseWholeNumber(std::string_view(text).substr(0, equals));
  // Refuses "0=1" and "65536=1", which also keeps the cast to int below from losing digits.
  if (!item || *item <= 0 || *item > 65535) return std::nullopt;
  return Edit{static_cast<int>(*item), text.substr(equals + 1)};
}

void Show(const CommonOptions& common, const ConfigOptions& options) {
  OperationSession session(common, options.port);
  const ConfigPane* pane = ReadPane(session, options);
  if (pane == nullptr) return;
  if (options.json) {
    std::cout << PaneJson(*pane).dump(2) << '\n';
  } else {
    PrintPane(*pane);
  }
}

// Applies each edit as the grid would; false (reported) on the first that
// the pane does not take.
bool ApplyEdits(ConfigPane& pane, LoggerState& state, const std::vector<Edit>& edits) {
  for (const Edit& edit : edits) {
    // Looked up anew for each edit, after the previous one has gone through OnItemChanged, so no
    // item pointer is held across a change. A hidden item gets the same answer as an unknown id.
    const PaneItem* item = pane.Model().Find(edit.item);
    if (item == nullptr || item->hidden) {
      Fail("Item " + std::to_string(edit.item) + " is not shown for this logger.");
      return false;
    }
    if (item->readOnly) {
      Fail("Item " + std::to_string(edit.item) + " (" + item->caption + ") is read-only.");
      return false;
    }
    // Choices are compared with the text as typed, before its conversion to code page 936, and
    // must match exactly, including case.
    if (item->kind == ItemKind::Choice &&
        std::find(item->choices.begin(), item->choices.end(), edit.value) == item->choices.end()) {
      std::string allowed;
      for (const std::string& choice : item->choices) allowed += (allowed.empty() ? "" : ", ") + choice;
      Fail("Item " + std::to_string(edit.item) + " (" + item->caption + ") takes one of: " + allowed + ".");
      return false;
    }
    // An empty message means the pane took the value. Edits taken before a refused one stay in the
    // pane, but Set returns without writing it.
    const EditResult result = pane.OnItemChanged(edit.item, Utf8ToCp936(edit.value), state);
    if (!result.message.empty()) {
      Fail(result.message);
      return false;
    }
  }
  return true;
}

void Set(const CommonOptions& common, const ConfigOptions& options) {
  // All edits are parsed before the session opens, so a malformed one ends the command without
  // touching a port.
  std::vector<Edit> edits;
  for (const std::string& text : options.edits) {
    const std::optional<Edit> edit = ParseEdit(text);
    if (!edit) {
      Fail("\"" + text + "\" is not ID=VALUE with a numeric item id (see tarvin-cli config show).", 2);
      return;
    }
    edits.push_back(*edit);
  }
  OperationSession session(common, options.port, options.yes);
  session.config.AllowDeleteAfterWrite(false);
  ConfigPane* pane = ReadPane(session, options);
  if (pane == nullptr || !ApplyEdits(*pane, *session.session.state, edits)) return;

  Engine& engine = session.session.engine;
  // Write has three kinds of answer: settled at once (Cancelled or Succeeded), on its way (Sent),
  // or failed. Only Sent needs the wait below.
  const WriteState started = session.config.Write(engine);
  if (started == WriteState::Cancelled) {
    Fail("Nothing was written (confirm with --yes).");
    return;
  }
  if (started == WriteState::Succeeded) return;  // written at once (the mass-storage logger)
  if (started != WriteState::Sent) {
    SetExitStatus(1);  // the rule's or the link's message is on standard error
    return;
  }
  // The exchange is over once the reply timer no longer runs. The result of RunUntil is not used,
  // because LastWrite tells how it ended: still Sent means no acknowledgement came.
  session.RunUntil([&] { return !session.session.loop.IsTimerRunning(TimerId::Reply); }, WriteLimit);
  switch (session.config.LastWrite()) {
    case WriteState::Succeeded: break;
    case WriteState::Sent: Fail("The logger did not acknowledge the configuration."); break;
    default: SetExitStatus(1); break;
  }
}

void SyncTime(const CommonOptions& common, const ConfigOptions& options) {
  OperationSession session(common, options.port);
  if (!session.Connect()) return;
  const std::size_t shown = session.session.host.messages.size();
  const Result<void> synced = session.SyncTime();
  // On failure the error is printed only if the session has shown nothing since the count was
  // taken, so the user does not read the same refusal twice.
  if (synced) return;
  // A refusal is on standard error already.
  if (session.session.host.messages.size() == shown) Fail(synced.error());
  SetExitStatus(1);
}

}  // namespace

void AddConfigCommand(CLI::App& app, const CommonOptions& common) {
  auto* config = app.add_subcommand("config", "Read or change the logger's configuration");
  // Exactly one of show or set must follow; a bare "config" is a usage error.
  config->require_subcommand(1);

  // The options are bound by reference and filled during parsing, after this function has
  // returned. The callback's copy of the shared pointer keeps them alive; common is held by
  // reference and must outlive the parsing.
  auto showOptions = std::make_shared<ConfigOptions>();
  auto* show = config->add_subcommand("show", "Connect, read the configuration and print the setup pane");
  show->add_option("--port", showOptions->port, "Serial or SCSI device to try (default: every port Connect finds)");
  show->add_flag("--json", showOptions->json, "Print the pane as JSON");
  show->add_flag("--password-stdin", showOptions->passwordOnStdin,
                 "Read the management password from the first line of standard input");
  show->callback([&common, showOptions] { Show(common, *showOptions); });

  auto setOptions = std::make_shared<ConfigOptions>();
  auto* set = config->add_subcommand("set", "Change setup items (ID=VALUE, ids as config show prints) and write");
  set->add_option("--port", setOptions->port, "Serial or SCSI device to try (default: every port Connect finds)");
  set->add_option("edits", setOptions->edits, "Item edits such as 113=30")->required();
  set->add_flag("--yes", setOptions->yes, "Confirm the write");
  set->add_flag("--password-stdin", setOptions->passwordOnStdin,
                "Read the management password from the first line of standard input (unlocks offsets and serial numbers)");
  set->callback([&common, setOptions] { Set(common, *setOptions); });
}

void AddSyncTimeCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<ConfigOptions>();
  auto* command = app.add_subcommand("sync-time", "Set the logger's clock to the PC's local time");
  command->add_option("--port", options->port, "Serial or SCSI device to try (default: every port Connect finds)");
  command->callback([&common, options] { SyncTime(common, *options); });
}

}  // namespace tarvin::cli
