#pragma once
#include <QString>

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// Where a save dialog starts: the record's own name (without ".trvd") with
// `extension`, in `lastFolder` when it still exists, else in the data folder.
// Readings not saved yet are "Untitled".
QString SuggestedSavePath(const QString& lastFolder, const LoggerState& state, const QString& extension);

}  // namespace tarvin::gui
