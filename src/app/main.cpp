/*
 * Starts the program: it parses the command line, loads the settings into one shared logger state,
 * moves records out of a former folder if needed, and runs the main window until it closes. The
 * order matters, since the settings supply the data folder that the help text, the move and the
 * folder check use. Help and version requests end inside the parser, before any record is moved or
 * window built. The state, the port and the port source are created before the window that works
 * on them, and the settings are saved once the event loop has ended.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "core/crypto/SealingKey.h"
#include "core/link/CSerialPort.h"
#include "core/link/PortEnumeration.h"
#include "core/link/PortSource.h"
#include "core/records/RecordFolderMove.h"
#include "core/state/FoldersHelp.h"
#include "core/state/LoggerState.h"
#include "core/state/NewLoggerState.h"
#include "core/state/Settings.h"
#include "core/state/SettingsLocation.h"
#include "gui/frame/CMainFrame.h"

namespace {

// --help and --version are answered without a window, so they work where
// there is no display (a terminal over ssh, a package check).
bool AnswersWithoutWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Everything after "--" is a positional argument, so "-- --help" names a file to open and
    // still needs the window.
    if (argument == "--") break;
    if (argument == "-h" || argument == "--help" || argument == "--help-all" || argument == "-?" ||
        argument == "-v" || argument == "--version") {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A plain QCoreApplication loads no display platform, but widgets cannot be built on it. That
  // holds because parser.process() exits for these arguments before the frame is constructed.
  // Declared first, the application is destroyed last, after the frame.
  const std::unique_ptr<QCoreApplication> application =
      AnswersWithoutWindow(argc, argv) ? std::make_unique<QCoreApplication>(argc, argv)
                                       : std::make_unique<QApplication>(argc, argv);
  QCoreApplication& app = *application;
  QCoreApplication::setApplicationName(QStringLiteral("Tarvin"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TARVIN_VERSION));

  QCommandLineParser parser;
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption portOption(QStringLiteral("port"),
                                      QStringLiteral("Try only this serial device (e.g. a simulator's terminal)."),
                                      QStringLiteral("device"));
  const QCommandLineOption connectOption(QStringLiteral("connect"), QStringLiteral("Connect once the window is up."));
  const QCommandLineOption settingsOption(QStringLiteral("settings"), QStringLiteral("Settings record to use."),
                                          QStringLiteral("file"));
  parser.addOptions({portOption, connectOption, settingsOption});
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Record file to open."), QStringLiteral("[file]"));
  // A first look at the arguments finds --settings, so the help can name the
  // folders in use; process() then reports errors and answers --help.
  parser.parse(QCoreApplication::arguments());

  tarvin::OwnedLoggerState state = tarvin::NewLoggerState();
  const std::filesystem::path settingsFile = parser.isSet(settingsOption)
                                                 ? std::filesystem::path(parser.value(settingsOption).toStdString())
                                                 : tarvin::DefaultSettingsPath();
  tarvin::LoadSettings(*state, settingsFile);
  parser.setApplicationDescription(QStringLiteral("Tarvin: USB data logger program\n\n") +
                                   QString::fromStdString(tarvin::FoldersHelp(settingsFile, state->DataFolder)));
  // Exits the process for --help, --version and unknown options, so steps with lasting effects,
  // such as the move below, belong after it.
  parser.process(app);

  const std::optional<tarvin::RecordFolderMove> moved =
      tarvin::MoveFormerRecords(state->DataFolder, tarvin::CurrentStandardFolders());
  // Derived from the settings file in use, so --settings also changes the folder for the seal key.
  tarvin::SetSealKeyFolder(tarvin::SettingsFolderOf(settingsFile));
  tarvin::EnsureRecordFolder(*state);

  tarvin::CSerialPort port;
  tarvin::SystemPortSource systemPorts;
  // Built even without --port, then around an empty name, but in that case the system's ports are
  // chosen below.
  tarvin::FixedPortSource namedPorts({parser.value(portOption).toStdString()});
  tarvin::PortSource& ports = parser.isSet(portOption) ? static_cast<tarvin::PortSource&>(namedPorts) : systemPorts;

  tarvin::gui::CMainFrame frame(*state, port, ports);
  if (!parser.positionalArguments().isEmpty()) {
    std::filesystem::path file = parser.positionalArguments().constFirst().toStdString();
    // The argument may still name the file's place before the move, so it is translated before
    // opening.
    if (moved) file = tarvin::PathAfterMove(*moved, file);
    frame.OpenDocument(QString::fromStdString(file.string()));
  }
  // Without a window manager "maximised" means nothing; start with the screen's size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
  frame.showMaximized();
  frame.RunCommand(tarvin::gui::CommandId::FileList);

  // Cleared after the settings and the document are loaded and before the event loop runs, so a
  // queued Connect starts from these values.
  state->PacketNumber = 0;
  state->PacketTotal = 0;
  state->WifiRouting = false;
  state->MassStorageMode = false;
  state->PortChosenByUser = false;
  if (moved) {
    const std::string notice = tarvin::DescribeRecordFolderMove(*moved);
    std::cerr << notice << '\n';
    // Runs once the event loop has started. The text is captured by value because `notice` goes
    // out of scope before then, while the frame lives until main returns.
    QTimer::singleShot(0, &frame, [&frame, notice] {
      frame.ShowMessage(QString::fromStdString(notice), tarvin::MessageIcon::Information);
    });
  }
  if (parser.isSet(connectOption)) {
    QTimer::singleShot(0, &frame, [&frame] { frame.RunCommand(tarvin::gui::CommandId::Connect); });
  }

  const int status = QCoreApplication::exec();
  // Written back to the file the settings were loaded from; the exit status stays that of the
  // event loop.
  tarvin::SaveSettings(*state, settingsFile);
  return status;
}
