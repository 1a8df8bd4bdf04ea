#pragma once
#include <span>

#include "gui/frame/CommandIds.h"

namespace tarvin::gui {

enum class MenuId { None, File, Comm, Data, Operation, Options, About };

// One menu item or toolbar button. A shortcut shown after "\t" in the text
// is the `key` that is bound; no two commands share a key, and no two items
// of one menu share a mnemonic. Standby and Stop show no key: theirs were
// those of Save and Open.
struct CommandEntry {
  CommandId id;
  MenuId menu;
  const char* text;
  const char* key;  // "" for none
  bool checkable;
};

// Every command in menu order.
std::span<const CommandEntry> Commands();

// The toolbar "Standard": commands in order; New stands for a separator.
std::span<const CommandId> ToolbarLayout();

// The popup titles of the menu bar in order.
const char* MenuTitle(MenuId menu);

// The toolbar label of a command whose menu text is not used there.
const char* ToolbarText(CommandId id);

}  // namespace tarvin::gui
