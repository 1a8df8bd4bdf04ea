/*
 * Starts the desktop program and keeps it running until its event loop ends. The command line
 * chooses the settings file, the ports to try and a record file to open. One logger state, filled
 * from the settings, is passed by reference to the main window and written back to the same
 * settings file after the loop. The state, serial port and port sources are created before the
 * window, so they outlive it.
 */
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "core/link/CSerialPort.h"
#include "core/link/PortEnumeration.h"
#include "core/link/PortSource.h"
#include "core/state/LoggerState.h"
#include "core/state/NewLoggerState.h"
#include "core/state/Settings.h"
#include "core/state/SettingsLocation.h"
#include "gui/frame/CMainFrame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarvin"));
  QApplication::setApplicationVersion(QStringLiteral("1.4.0"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Tarvin: USB data logger program"));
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
  // Handles --help, --version and unknown options by ending the process, so nothing below runs in
  // those cases.
  parser.process(app);

  tarvin::OwnedLoggerState state = tarvin::NewLoggerState();
  const std::filesystem::path settingsFile = parser.isSet(settingsOption)
                                                 ? std::filesystem::path(parser.value(settingsOption).toStdString())
                                                 : tarvin::DefaultSettingsPath();
  tarvin::LoadSettings(*state, settingsFile);
  tarvin::EnsureRecordFolder(*state);

  tarvin::CSerialPort port;
  tarvin::SystemPortSource systemPorts;
  // Built even without --port, from an empty name, but only used when the option was given.
  tarvin::FixedPortSource namedPorts({parser.value(portOption).toStdString()});
  // The cast gives both branches the common base type, so the reference binds to one of the two
  // objects above and nothing is copied.
  tarvin::PortSource& ports = parser.isSet(portOption) ? static_cast<tarvin::PortSource&>(namedPorts) : systemPorts;

  tarvin::gui::CMainFrame frame(*state, port, ports);
  // Only the first positional argument is opened; further ones are ignored.
  if (!parser.positionalArguments().isEmpty()) frame.OpenDocument(parser.positionalArguments().constFirst());
  // Without a window manager "maximised" means nothing; start with the screen's size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) frame.setGeometry(screen->availableGeometry());
  frame.showMaximized();
  frame.RunCommand(tarvin::gui::CommandId::FileList);

  // Set after the settings and any named file have been loaded, so the session starts from these
  // values whatever those steps left in the state.
  state->PacketNumber = 0;
  state->PacketTotal = 0;
  state->WifiRouting = false;
  state->MassStorageMode = false;
  state->PortChosenByUser = false;
  if (parser.isSet(connectOption)) {
    // The zero timer fires once the event loop runs, after the window is shown and the fields
    // above are reset. Naming the frame as context drops the call if the frame is gone.
    QTimer::singleShot(0, &frame, [&frame] { frame.RunCommand(tarvin::gui::CommandId::Connect); });
  }

  const int status = QApplication::exec();
  // Runs after the event loop has returned, so changes made to the state during the session are
  // there to be saved.
  tarvin::SaveSettings(*state, settingsFile);
  return status;
}
