#pragma once
#include <QStyle>
#include <optional>
#include <span>

#include "gui/frame/CommandIds.h"

namespace tarvin {
struct LoggerState;
class Engine;
}  // namespace tarvin

namespace tarvin::gui {

class CMainFrame;

enum class MenuId { None, File, Comm, Data, View, Operation, Options, About };

// Whether a command may run now: the logger commands ask the session engine
// (the same rules the command line obeys), the rest look at the readings.
using EnableRule = bool (*)(const LoggerState& state, const Engine& engine);
using CommandHandler = void (*)(CMainFrame& frame);

// One menu item or toolbar button: everything the window knows of it. A
// shortcut shown after "\t" in the text is the `key` that is bound; no two
// commands share a key, and no two items of one menu share a mnemonic.
// Standby and Stop show no key: theirs were those of Save and Open.
struct CommandEntry {
  CommandId id;
  MenuId menu;  // None: reached by its key or the toolbar only
  const char* text;
  const char* key = "";  // "" for none
  bool checkable = false;
  const char* toolbarText = nullptr;  // nullptr: the menu text
  std::optional<QStyle::StandardPixmap> icon = std::nullopt;  // its toolbar button's
  EnableRule enabled = nullptr;
  CommandHandler run = nullptr;
};

// Every command in menu order.
std::span<const CommandEntry> Commands();

// The row of a command; nullptr for an id without one.
const CommandEntry* FindCommand(CommandId id);

// The toolbar "Standard": groups of buttons in order, a separator between groups.
std::span<const std::span<const CommandId>> ToolbarGroups();

// The popup titles of the menu bar in order.
const char* MenuTitle(MenuId menu);

}  // namespace tarvin::gui
