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
// Why a new name for Rename cannot be taken, empty when it can: it needs a
// "_" after its first character and ends in ".trvd" (so the list still
// shows it), and names no other folder.
QString NewNameProblem(const QString& text);

}  // namespace tarvin::gui
