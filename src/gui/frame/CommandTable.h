#pragma once
#include <span>

#include "gui/frame/CommandIds.h"

namespace tarvin::gui {

enum class MenuId { None, File, Comm, Data, Operation, Options, About };

// One menu item or toolbar button. The shortcut texts after "\t" are part of
// the item texts; only `key` is actually bound.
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
