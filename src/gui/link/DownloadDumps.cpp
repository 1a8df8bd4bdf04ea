/*
 * Records the link's traffic per connection and writes it to a file when a download ends.
 * Switching keeping on records nothing by itself; the next Connecting starts the recorder, while
 * switching it off stops the recorder at once.
 */
#include "gui/link/DownloadDumps.h"

#include <QDateTime>

#include "core/state/SettingsLocation.h"

namespace tarvin::gui {

void DownloadDumps::SetKeeping(bool keep) {
  keeping_ = keep;
  if (!keep) recorder_.Record(false);
}

void DownloadDumps::Connecting() {
  if (keeping_) recorder_.Record(true);
}

std::optional<QString> DownloadDumps::DownloadEnded(const std::optional<std::filesystem::path>& recordFile) {
  // Keeping may have been switched on after the connection began; with no recording running there
  // is nothing to write.
  if (!keeping_ || !recorder_.Recording()) return std::nullopt;
  std::filesystem::path file;
  if (recordFile) {
    // Only the extension changes, so A_1.trvd gives A_1.rawdump in the same folder.
    file = *recordFile;
    file.replace_extension(".rawdump");
  } else {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    file = RecordFolder(state_) / ("download-" + stamp.toStdString() + ".rawdump");
  }
  std::error_code error;
  if (!WriteRawDump(file, recorder_.Events(), recorder_.ElapsedMs(), &error)) {
    return QStringLiteral("Cannot write the raw dump %1: %2.")
        .arg(QString::fromStdString(file.string()), QString::fromStdString(error.message()));
  }
  return QStringLiteral("Raw dump: %1").arg(QString::fromStdString(file.string()));
}

}  // namespace tarvin::gui
