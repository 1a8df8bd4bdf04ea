/*
 * Sorts and groups record file names by the text before their first "_", and checks names that are
 * to be loaded or given to a file. All of it works on the text alone and never looks at the disk.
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
    // Without a "_" indexOf gives -1, and left(-1) is the whole name, which then serves as the
    // serial.
    const QString serial = name.left(name.indexOf('_'));
    if (groups.isEmpty() || groups.back().serial != serial) groups.append(FileGroup{serial, {}});
    groups.back().files.append(name);
  }
  return groups;
}

bool IsLoadableName(const QString& text) { return text.size() > 7 && text.indexOf('_', 1) > 0; }

QString NewNameProblem(const QString& text) {
  if (text.contains('/') || text.contains('\\')) return QStringLiteral("A file name cannot hold \"/\" or \"\\\".");
  // The search starts at index 1, so "_1.trvd" is refused.
  if (text.indexOf('_', 1) <= 0) {
    return QStringLiteral("The name needs a \"_\" after its first character, as in SERIAL_20240101_1200.trvd.");
  }
  if (!text.endsWith(QStringLiteral(".trvd")) || text.size() <= 5) return QStringLiteral("The name must end in \".trvd\".");
  return {};
}

}  // namespace tarvin::gui
