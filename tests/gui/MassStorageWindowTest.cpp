// The window with the mass-storage logger: Connect, the Property command and a
// download on the real worker thread, whose reports arrive as queued calls.
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/link/PortSource.h"
#include "core/session/VirtualClock.h"
#include "gui/dialogs/CMsgDlg.h"
#include "gui/frame/CMainFrame.h"
#include "sim/SimMassStorageLogger.h"
#include "sim/SimulatorTransport.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// Builds n readings ten minutes apart, with the clock fields derived from the index. For n = 288
// the last index, 287, gives minute 2870, which becomes day 16, 23:50. The day is never carried
// into the next month, so it passes 31 once n exceeds 2448. The two values cycle with periods 37
// and 53, within 40 to 148 and 450 to 658.
std::vector<SimMassStorageReading> DayOfReadings(int n) {
  std::vector<SimMassStorageReading> readings;
  for (int i = 0; i < n; ++i) {
    const int minutes = i * 10;
    readings.push_back({{2024, 3, 15 + minutes / 1440, (minutes / 60) % 24, minutes % 60, 0},
                        static_cast<std::int16_t>(40 + (i % 37) * 3),
                        static_cast<std::int16_t>(450 + (i % 53) * 4)});
  }
  return readings;
}

// Returns the first visible message dialog among the frame's descendants, or null if none is
// showing; hidden ones are skipped.
CMsgDlg* DownloadDialog(QWidget& frame) {
  for (CMsgDlg* dialog : frame.findChildren<CMsgDlg*>()) {
    if (dialog->isVisible()) return dialog;
  }
  return nullptr;
}

}  // namespace

class MassStorageWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void ConnectPropertyAndDownload();
};

void MassStorageWindowTest::ConnectPropertyAndDownload() {
  test::TempFolder folder;
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = folder.Path().string() + "/";
  state->FirstConnectPending = true;
  VirtualClock clock;
  SimulatorTransport transport(clock);
  FixedPortSource ports;
  test::RecordingPrompts prompts;
  SimMassStorageLogger logger;
  logger.SetReadings(DayOfReadings(288));
  // Declared after everything it refers to, so it is destroyed first. The link lambda below also
  // holds logger by reference.
  CMainFrame frame(*state, transport, ports, &clock);
  frame.SetPrompts(&prompts);
  frame.UseMassStorage(logger.Devices(), [&logger] { return logger.MakeLink(); });
  frame.resize(1000, 700);
  frame.show();

  frame.RunCommand(CommandId::Connect);
  // Compares the whole list, so an extra prompt during Connect fails too.
  QCOMPARE(prompts.shown, QStringList{QStringLiteral("Connect USB Success")});
  frame.UpdateCommandStates();
  QVERIFY(frame.Action(CommandId::Download)->isEnabled());
  QVERIFY(!frame.Action(CommandId::Realtime)->isEnabled());
  QVERIFY(!frame.Action(CommandId::Delete)->isEnabled());

  frame.RunCommand(CommandId::Property);
  QCOMPARE(prompts.shown.last(), QStringLiteral("Successful property acquisition"));

  frame.RunCommand(CommandId::Download);
  // The macro keeps running the event loop while it polls, which lets the worker thread's queued
  // reports arrive; a plain check would run too early.
  QTRY_VERIFY_WITH_TIMEOUT(frame.Logger().LastDownloadEnd().finished, 30000);
  QVERIFY(frame.Logger().LastDownloadEnd().finish.saved);
  QCOMPARE(state->ReadingCount, 288);
  CMsgDlg* dialog = DownloadDialog(frame);
  QVERIFY(dialog != nullptr);
  QVERIFY(dialog->ButtonsEnabled());
  QCOMPARE(dialog->Text().trimmed(), QStringLiteral("Success."));

  // Screenshots are optional, and are taken while the dialog is still open.
  if (const QByteArray shots = qgetenv("TARVIN_SCREENSHOTS"); !shots.isEmpty()) {
    frame.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/mass-storage-window.png"));
    dialog->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/mass-storage-dialog.png"));
  }
  dialog->accept();

  // Unplugged, the window notices on the watch timer without a word.
  logger.Unplug();
  // Taken before time advances, so the final comparison catches any prompt raised by the
  // disconnect.
  const int shown = prompts.shown.size();
  clock.Advance(600);
  frame.UpdateCommandStates();
  QVERIFY(!frame.GetEngine().Connected());
  QVERIFY(frame.Action(CommandId::Connect)->isEnabled());
  QCOMPARE(prompts.shown.size(), shown);
}

QTEST_MAIN(MassStorageWindowTest)
#include "MassStorageWindowTest.moc"
