/*
 * Holds a pane's items in nested vectors, in the order they were added. New items go into the last
 * category, and later changes find their item by id with a linear search.
 */
#include "core/config/PaneModel.h"

#include <utility>

#include "core/config/ItemStrings.h"

namespace tarvin {

void PaneModel::Clear() { categories_.clear(); }

void PaneModel::AddCategory(std::string name) { categories_.push_back(PaneCategory{std::move(name), {}}); }

PaneItem& PaneModel::AddItem(int id, ItemKind kind, bool readOnly, std::vector<std::string> choices) {
  // An item added before any category gets an unnamed one, so back() below has an element to
  // return.
  if (categories_.empty()) AddCategory({});
  PaneItem item;
  item.id = id;
  item.kind = kind;
  item.caption = std::string(ItemCaption(id));
  item.description = std::string(ItemDescription(id));
  item.choices = std::move(choices);
  item.readOnly = readOnly;
  // The reference points into the category's vector: a later AddItem or Clear can leave it
  // dangling, so use it at once.
  return categories_.back().items.emplace_back(std::move(item));
}

// If an id occurs twice, the first match wins and the setters change that one alone.
const PaneItem* PaneModel::Find(int id) const {
  for (const PaneCategory& category : categories_) {
    for (const PaneItem& item : category.items) {
      if (item.id == id) return &item;
    }
  }
  return nullptr;
}

PaneItem* PaneModel::Find(int id) {
  return const_cast<PaneItem*>(std::as_const(*this).Find(id));
}

void PaneModel::SetValue(int id, std::string value) {
  if (PaneItem* item = Find(id)) item->value = std::move(value);
}

void PaneModel::SetHidden(int id, bool hidden) {
  if (PaneItem* item = Find(id)) item->hidden = hidden;
}

void PaneModel::SetReadOnly(int id, bool readOnly) {
  if (PaneItem* item = Find(id)) item->readOnly = readOnly;
}

std::string PaneModel::Value(int id) const {
  const PaneItem* item = Find(id);
  return item ? item->value : std::string{};
}

}  // namespace tarvin
