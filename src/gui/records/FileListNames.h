#pragma once
#include <QString>
#include <QStringList>

namespace tarvin::gui {

// Record file names grouped by the logger serial number before their first
// "_", in case-insensitive name order; names of 7 characters or fewer are
// left out.
struct FileGroup {
  QString serial;
  QStringList files;
};
QList<FileGroup> GroupRecordFiles(QStringList names);

// Whether an item text names a file to load: longer than 7 characters with a
// "_" after its first character.
bool IsLoadableName(const QString& text);
// A new name for Rename: "_" and ".trvd" both after its first character.
bool IsValidNewName(const QString& text);

}  // namespace tarvin::gui
