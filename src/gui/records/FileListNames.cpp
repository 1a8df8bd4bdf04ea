/*
 * Sorts and groups record file names for the file list and tests names by length and by where
 * their marks stand, without touching the disk.
 */
#include "gui/records/FileListNames.h"

#include <algorithm>

namespace tarvin::gui {

QList<FileGroup> GroupRecordFiles(QStringList names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QList<FileGroup> groups;
  for (const QString& name : names) {
    if (name.size() <= 7) continue;
    const QString serial = name.left(name.indexOf('_'));
    // Comparing with the last group is enough because sorting puts equal serials together:
    // A1_1.trvd, A1_2.trvd, B2_1.trvd give A1 with two files, then B2.
    if (groups.isEmpty() || groups.back().serial != serial) groups.append(FileGroup{serial, {}});
    groups.back().files.append(name);
  }
  return groups;
}

// A_1.trvd passes with 8 characters and "_" at 1; _A1.trvd fails, as the search skips index 0.
bool IsLoadableName(const QString& text) { return text.size() > 7 && text.indexOf('_', 1) > 0; }

bool IsValidNewName(const QString& text) {
  return text.indexOf('_', 1) > 0 && text.indexOf(QStringLiteral(".trvd"), 1) > 0;
}

}  // namespace tarvin::gui
