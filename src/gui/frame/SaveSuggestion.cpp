/*
 * Builds the starting path of a save dialog from a folder that is known to exist, or the data
 * folder, and the open record's title.
 */
#include "gui/frame/SaveSuggestion.h"

#include <QDir>
#include <QFileInfo>

#include "core/state/LoggerState.h"

namespace tarvin::gui {

QString SuggestedSavePath(const QString& lastFolder, const LoggerState& state, const QString& extension) {
  const QString folder = !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()
                             ? lastFolder
                             : QString::fromStdString(state.DataFolder);
  QString name = QString::fromStdString(state.OpenFileTitle);
  // Five is the length of ".trvd". The test ignores case, so "7_a.TRVD" with extension "bmp"
  // becomes "7_a.bmp".
  if (name.endsWith(QStringLiteral(".trvd"), Qt::CaseInsensitive)) name.chop(5);
  if (name.isEmpty()) name = QStringLiteral("Untitled");
  return QDir(folder).filePath(name + '.' + extension);
}

}  // namespace tarvin::gui
