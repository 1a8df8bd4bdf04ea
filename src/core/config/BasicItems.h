#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/config/ConfigPane.h"

namespace tarvin {

struct LoggerState;

// The "Basic" category of the Spruce, PDF-data and Cedar-Duo panes: name,
// type, model, serial number, sampling and logging intervals, log counts and
// temperature type.
struct BasicItems {
  std::string_view typeText;
  std::size_t modelCharacters = 6;
  bool modelEditable = false;
  int logIntervalItem = 114;  // the PDF-data pane has an item of its own
};

// The serial number item is editable only when the management password
// matched as the pane is built.
void AddBasicItems(PaneModel& model, const BasicItems& basic, bool serialEditable);
void RefreshBasicItems(PaneModel& model, const BasicItems& basic, const LoggerState& state);
// An edit of a basic item (serial numbers need ten characters or more);
// nullopt for any other item.
std::optional<EditResult> StoreBasicItem(const BasicItems& basic, int itemId, std::string_view text,
                                         LoggerState& state);

// The "A.System" items of the gas, Birch and Larch panes: 106, 107 (read-only),
// 108 (read-only), 109, 110 (read-only).
void AddSystemItems(PaneModel& model, bool serialEditable);
// Their values: the type text "Data Logger" and six model characters.
void RefreshSystemItems(PaneModel& model, const LoggerState& state);

// The two-channel limits and offsets of these panes: a one-channel logger
// hides the channel 2 limits and offset.
void RefreshTwoChannelItems(PaneModel& model, const LoggerState& state);

}  // namespace tarvin
