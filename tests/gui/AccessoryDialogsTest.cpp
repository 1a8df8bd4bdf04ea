// The GSM, GPRS and Maple Calibrate dialogs against a simulated logger on the
// virtual clock: each reads, takes an edit and writes it.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/link/PortSource.h"
#include "core/logger/LoggerSession.h"
#include "core/session/VirtualClock.h"
#include "gui/accessory/CGprsSetupDlg.h"
#include "gui/accessory/CGsmSetupDlg.h"
#include "gui/accessory/CMapleCalibrateDlg.h"
#include "sim/SimAccessories.h"
#include "sim/SimulatorTransport.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// Used both for attaching the simulated logger and for the list of ports, which must agree for
// Connect to find the logger.
constexpr const char* SimPort = "/dev/ttySIM0";

// A session connected to a CO2 logger that carries every accessory.
struct Connected {
  // The accessories are served before the logger is attached, and the logger is attached before
  // Connect looks for it. RunUntil gives up after 20000 ms of virtual time without failing, so a
  // test checks engine.Connected() for itself.
  Connected() : transport(clock), ports({SimPort}) {
    state->FirstConnectPending = true;
    SimulatedLogger::Model model;
    model.deviceType = 64;
    logger = std::make_unique<SimulatedLogger>(model);
    ServeAccessories(*logger, sim);
    transport.AttachLogger(SimPort, *logger);
    engine.Connect();
    // Waiting for the Reply timer to stop as well means that no request is still outstanding when
    // a dialog sends its first.
    clock.RunUntil([this] { return engine.Connected() && !clock.IsTimerRunning(TimerId::Reply); }, 20000);
  }
  // Replies travel on the virtual clock, which stands still unless advanced; the 200 ms let the
  // answer arrive and the dialog take it in before the test looks.
  void Click(QPushButton* button) {
    button->click();
    clock.Advance(200);
  }

  // The order of declaration matters from here on: session is built from references to the state,
  // clock, transport, host and ports above it, and engine and accessories are references obtained
  // from session.
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  VirtualClock clock;
  SimulatorTransport transport;
  FixedPortSource ports;
  Host host;
  LoggerSession session{*state, transport, clock, host, ports, {.accessories = true}};
  Engine& engine = session.GetEngine();
  AccessorySession& accessories = session.Accessories();
  test::RecordingPrompts prompts;
  // Shared with the simulated logger, so a test can set what the accessories answer and read back
  // what was written to them.
  std::shared_ptr<SimAccessories> sim = std::make_shared<SimAccessories>();
  std::unique_ptr<SimulatedLogger> logger;
};

}  // namespace

class AccessoryDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // An interval of 70000 is above 65535, the most the 16-bit alarmInterval holds, and brings one
  // prompt. One of 30 is taken, but 60 is what reaches the logger.
  void GsmDialogReadsEditsAndSyncs() {
    Connected s;
    QVERIFY(s.engine.Connected());
    CGsmSetupDlg dialog(s.engine, s.accessories, s.prompts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.Number(0)->maxLength(), 20);
    s.Click(dialog.ReadButton());
    QCOMPARE(dialog.Number(0)->text(), QStringLiteral("13800000001"));
    QCOMPARE(dialog.Interval()->text(), QStringLiteral("300"));
    dialog.Number(2)->setText(QStringLiteral("13700000003"));
    dialog.Interval()->setText(QStringLiteral("70000"));
    s.Click(dialog.SyncButton());
    QCOMPARE(s.prompts.shown.size(), 1);  // the interval does not fit
    dialog.Interval()->setText(QStringLiteral("30"));
    s.Click(dialog.SyncButton());
    QCOMPARE(s.sim->phoneNumbers[2], std::string("13700000003"));
    QCOMPARE(s.sim->alarmInterval, std::uint16_t{60});
  }

  void GprsDialogWritesInTheLayoutItRead() {
    Connected s;
    // Set before the dialog is made, because the dialog starts reading as soon as it opens.
    s.sim->longGprsLayout = true;
    CGprsSetupDlg dialog(s.engine, s.accessories, s.prompts);
    // The clock has not moved since the dialog opened, so no reply has come and the address field
    // still has its first limit of 15 characters. The read then widens it to 32, which the 19
    // characters of gateway.example.org need.
    QCOMPARE(dialog.Ip()->maxLength(), 15);
    s.Click(dialog.ReadButton());
    QCOMPARE(dialog.Ip()->maxLength(), 32);
    QCOMPARE(dialog.Apn()->text(), QStringLiteral("internet"));
    dialog.Ip()->setText(QStringLiteral("gateway.example.org"));
    s.Click(dialog.WriteButton());
    QCOMPARE(s.sim->gprsIp, std::string("gateway.example.org"));
    QCOMPARE(s.sim->writes.back().size(), std::size_t{85});
  }

  // The blank fields the dialog opens with are never written over the
  // module's settings: Write waits for the read it starts, or for all three
  // fields to be typed.
  void GprsDialogReadsOnOpeningAndWritesNoBlanks() {
    Connected s;
    CGprsSetupDlg dialog(s.engine, s.accessories, s.prompts);
    // The read has started but its reply waits for the clock to advance, so the fields are still
    // blank here.
    QVERIFY(!dialog.WriteButton()->isEnabled());
    s.clock.Advance(200);
    QCOMPARE(dialog.Ip()->text(), QStringLiteral("10.0.0.2"));
    QCOMPARE(dialog.Port()->text(), QStringLiteral("5000"));
    QVERIFY(dialog.WriteButton()->isEnabled());
    QVERIFY(s.prompts.shown.isEmpty());
    test::SaveScreenshot(dialog, QStringLiteral("gprs-after-opening"));

    Connected silent;
    // Silenced only after the constructor has connected, so it is the dialog's read that gets no
    // answer, not the identification.
    silent.sim->silent = true;
    CGprsSetupDlg unread(silent.engine, silent.accessories, silent.prompts);
    // Long enough for the unanswered read to be given up.
    silent.clock.Advance(5000);
    QVERIFY(unread.Ip()->text().isEmpty());
    QTest::keyClicks(unread.Ip(), QStringLiteral("10.1.1.1"));
    QTest::keyClicks(unread.Port(), QStringLiteral("6000"));
    QVERIFY(!unread.WriteButton()->isEnabled());
    test::SaveScreenshot(unread, QStringLiteral("gprs-unread-half-typed"));
    QTest::keyClicks(unread.Apn(), QStringLiteral("m2m"));
    QVERIFY(unread.WriteButton()->isEnabled());
  }

  // The value is the concentration the sensor is taken to see: one outside
  // its range is refused, any other asked about first.
  void MapleDialogRefusesValuesOutsideTheSensorsRangeAndAsksFirst() {
    Connected s;
    CMapleCalibrateDlg dialog(s.engine, s.accessories, s.prompts);
    // The number of writes before any attempt; the same number at the end shows that neither a
    // refused value nor a declined question sent anything.
    const std::size_t writes = s.sim->writes.size();
    // 299 and 5001 lie one step outside either end of the range, and the empty text stands for no
    // number at all.
    for (const char* value : {"5", "299", "5001", ""}) {
      s.prompts.shown.clear();
      dialog.Value()->setText(QString::fromLatin1(value));
      s.Click(dialog.SynsButton());
      QCOMPARE(s.prompts.shown, QStringList{QStringLiteral(
                                    "The calibration value must be from 300 to 5000 ppm, the range of the logger's "
                                    "CO2 sensor.")});
    }
    s.prompts.shown.clear();
    // Makes the prompts decline the question, so 450, though within the range, must leave the
    // simulated calibration at 400.
    s.prompts.answer = false;
    dialog.Value()->setText(QStringLiteral("450"));
    s.Click(dialog.SynsButton());
    QCOMPARE(s.prompts.shown,
             QStringList{QStringLiteral("Calibrate the CO2 sensor to 450 ppm? Every later reading follows this value.")});
    QCOMPARE(s.sim->writes.size(), writes);
    QCOMPARE(s.sim->co2Calibration, std::uint16_t{400});
  }

  void MapleDialogReadsAndSyncs() {
    Connected s;
    CMapleCalibrateDlg dialog(s.engine, s.accessories, s.prompts);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Maple Calibrate"));
    s.Click(dialog.ReadButton());
    QCOMPARE(dialog.Value()->text(), QStringLiteral("400"));
    QCOMPARE(s.prompts.shown, QStringList{QStringLiteral("read success!")});
    dialog.Value()->setText(QStringLiteral("1000"));
    s.Click(dialog.SynsButton());
    QCOMPARE(s.sim->co2Calibration, std::uint16_t{1000});
    // Only the last message is compared, since the question whether to calibrate comes before it
    // in the list.
    QCOMPARE(s.prompts.shown.back(), QStringLiteral("syns success!"));
  }

  void AReplyAfterTheDialogClosedReachesNoWindow() {
    Connected s;
    {
      CMapleCalibrateDlg dialog(s.engine, s.accessories, s.prompts);
      // Clicked directly and not through Click, which would advance the clock: the request is sent
      // but its reply is still on the way when the dialog is destroyed at the end of this block.
      dialog.ReadButton()->click();
    }
    s.clock.Advance(200);
    QVERIFY(s.prompts.shown.isEmpty());
    // The late reply is still decoded into the state; only the message of the closed dialog is
    // dropped.
    QCOMPARE(s.state->Co2Calibration, std::uint16_t{400});
  }
};

// Supplies main with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccessoryDialogsTest)
#include "AccessoryDialogsTest.moc"
