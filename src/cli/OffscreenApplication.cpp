#include "cli/OffscreenApplication.h"

#include <iostream>

namespace tarvin::cli {
namespace {

QtMessageHandler qtHandler = nullptr;

// Qt warns when XDG_RUNTIME_DIR is unset, as it is where thumbnailers run;
// the folder it takes instead serves an export as well, so the warning would
// only stand beside the export's own words. Every other message passes on.
void QuietRuntimeFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  if (qtHandler != nullptr) {
    qtHandler(type, context, message);
  } else {
    std::cerr << qFormatLogMessage(type, context, message).toStdString() << '\n';
  }
}

}  // namespace

std::unique_ptr<QGuiApplication> StartOffscreenApplication() {
  static int argc = 1;
  static char name[] = "tarvin-cli";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qtHandler = qInstallMessageHandler(QuietRuntimeFolderWarning);
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace tarvin::cli
