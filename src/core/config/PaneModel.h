#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tarvin {

enum class ItemKind {
  Text,    // shows and edits a string
  Number,  // shows and edits a whole number
  Choice,  // one of a fixed list of texts
};

struct PaneItem {
  int id = 0;
  ItemKind kind = ItemKind::Text;
  std::string caption;
  std::string description;
  std::vector<std::string> choices;  // Choice items only
  std::string value;
  bool readOnly = false;
  bool hidden = false;
};

struct PaneCategory {
  std::string name;
  std::vector<PaneItem> items;
};

// What a properties pane shows: categories of items in order, each with its
// value text and its read-only and hidden state. The window's property grid
// shows it and forwards edits; the command line prints it. It knows nothing
// of loggers; the panes fill it from LoggerState.
class PaneModel {
 public:
  void Clear();
  // Starts a category; the items added next belong to it.
  void AddCategory(std::string name);
  // Caption and description come from the item string table.
  PaneItem& AddItem(int id, ItemKind kind, bool readOnly = false, std::vector<std::string> choices = {});

  const std::vector<PaneCategory>& Categories() const { return categories_; }
  bool Empty() const { return categories_.empty(); }

  bool Has(int id) const { return Find(id) != nullptr; }
  const PaneItem* Find(int id) const;
  PaneItem* Find(int id);

  // Items that are not in the model are skipped, so a pane built for one
  // device type can be refreshed for another.
  void SetValue(int id, std::string value);
  void SetHidden(int id, bool hidden);
  void SetReadOnly(int id, bool readOnly);
  std::string Value(int id) const;

 private:
  std::vector<PaneCategory> categories_;
};

}  // namespace tarvin
