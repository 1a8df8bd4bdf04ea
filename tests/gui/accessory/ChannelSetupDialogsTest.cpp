// The universal-input setup dialog and the Birch Channels Setup pane in the
// window against a simulated logger on the virtual clock: what the reads
// after connecting left, a read, an edit and a write each.
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "SimWindow.h"
#include "gui/accessory/CBirchChannelsDlg.h"
#include "gui/accessory/CCedarUniSetupDlg.h"
#include "sim/SimAccessories.h"
#include "sim/SimConfig.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

constexpr std::uint8_t BirchType = 21;
constexpr std::uint8_t UniversalType = 51;

// A window connected to a logger of the given type that serves both its configuration and its
// accessories, with the properties already read. Tests change `sim` to alter the logger's side and
// look at State() for what the window holds.
struct AccessoryWindow {
  explicit AccessoryWindow(std::uint8_t type) {
    SimulatedLogger::Model model;
    model.deviceType = type;
    connected = window.Connect(model, [this](SimulatedLogger& logger) {
      ServeConfiguration(logger, std::make_shared<SimConfig>());
      ServeAccessories(logger, sim);
    });
    // The reads started by connecting must end before Property is run, and the reads of Property
    // before a test begins. The messages of both are then dropped, so a test sees only those it
    // causes.
    window.Settle();
    window.frame->RunCommand(CommandId::Property);
    window.Settle();
    window.prompts.shown.clear();
  }
  // Moves the virtual clock on after the click and then waits out the replies, so the whole
  // exchange is over when this returns.
  void Click(QPushButton* button) {
    button->click();
    window.clock.Advance(200);
    window.Settle();
  }
  LoggerState& State() { return *window.state; }

  test::SimWindow window;
  std::shared_ptr<SimAccessories> sim = std::make_shared<SimAccessories>();
  bool connected = false;
};

}  // namespace

class ChannelSetupDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void ChannelsSetupFollowsTheConnectedFamily() {
    for (const auto& [type, birch] : {std::pair{UniversalType, false}, std::pair{BirchType, true}}) {
      AccessoryWindow w(type);
      QVERIFY(w.connected);
      QCOMPARE(w.window.Enabled(CommandId::ChannelsSetup), birch);
    }
  }

  // Sync waits for the read the dialog starts on opening, so the zeros it
  // opens with never reach the logger; it shows the logger's channels.
  void UniversalDialogReadsOnOpeningAndShowsTheLoggersChannels() {
    // What the dialog offers for a device type: how many input groups it shows, and whether it
    // shows the note about 8 channels.
    struct Case {
      std::uint8_t type;
      std::size_t groups;
      bool noted;
    };
    for (const Case c : {Case{50, 4, true}, Case{UniversalType, 4, false}, Case{2, 2, false}}) {
      AccessoryWindow w(c.type);
      QVERIFY(w.connected);
      // Forgets what the Property read left, so the 4 and 20 checked below can only come from the
      // read the dialog starts itself.
      w.State().UniversalInputs = {};
      CCedarUniSetupDlg dialog(w.window.frame->GetEngine(), w.window.frame->Accessories(), w.window.prompts,
                               w.window.frame.get());
      QVERIFY(!dialog.SyncButton()->isEnabled());
      // The dialog is not shown here, so isVisible would be false throughout; isVisibleTo tells
      // what would appear if it were. With 2 groups, inputs 0 and 1 are expected and 2 and 3 are
      // not.
      for (std::size_t i = 0; i < 4; ++i) QCOMPARE(dialog.Input(i).unit->isVisibleTo(&dialog), i < c.groups);
      QCOMPARE(dialog.Note()->isVisibleTo(&dialog), c.noted);
      if (c.noted) QVERIFY(dialog.Note()->text().contains(QStringLiteral("8 channels")));
      w.window.clock.Advance(200);
      w.window.Settle();
      QCOMPARE(dialog.Input(0).measureLow->text(), QStringLiteral("4"));
      QCOMPARE(dialog.Input(0).measureHigh->text(), QStringLiteral("20"));
      QVERIFY(dialog.SyncButton()->isEnabled());
      // The read on opening ends without a message, unlike one asked for with the Read button.
      QVERIFY(w.window.prompts.shown.isEmpty());
      test::SaveScreenshot(dialog, QStringLiteral("cedar-universal-type-%1").arg(int{c.type}));
    }
  }

  void UniversalDialogReadsEditsAndSyncs() {
    AccessoryWindow w(UniversalType);
    QVERIFY(w.window.Enabled(CommandId::CedarUniSetup));
    // Changed on the logger after the window has read it, so the new unit reaches the dialog only
    // through a further read.
    w.sim->universal[1].unit = "V";
    w.sim->universal[3].inputType = 9;  // not one the dialog knows
    CCedarUniSetupDlg dialog(w.window.frame->GetEngine(), w.window.frame->Accessories(), w.window.prompts,
                             w.window.frame.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Cedar Universal Setup"));
    // Reading the properties read it too, in whole units.
    QCOMPARE(dialog.Input(0).measureLow->text(), QStringLiteral("4"));
    QCOMPARE(dialog.Input(0).inputType->currentText(), QStringLiteral("1. Current (mA)"));
    QCOMPARE(dialog.Input(3).unit->maxLength(), 3);

    w.Click(dialog.ReadButton());
    QCOMPARE(w.window.prompts.shown, QStringList{QStringLiteral("Read OK.")});
    QCOMPARE(dialog.Input(1).unit->text(), QStringLiteral("V"));
    QCOMPARE(w.State().UnitText[1], std::string("V"));

    const CCedarUniSetupDlg::InputControls& third = dialog.Input(2);
    third.inputType->setCurrentIndex(2);
    third.thermocouple->setCurrentIndex(1);
    third.unit->setText(QStringLiteral("Pa"));
    // The display limit takes 70000 while the measure limit below refuses 40000: the two fields
    // have different ranges.
    third.displayHigh->setText(QStringLiteral("70000"));
    // Kept in 16 bits by the logger: refused rather than sent changed.
    third.measureLow->setText(QStringLiteral("40000"));
    // Counted before the refused Sync, so an equal count afterwards proves that nothing was
    // written.
    const std::size_t writes = w.sim->writes.size();
    w.Click(dialog.SyncButton());
    QCOMPARE(w.window.prompts.shown.back(),
             QStringLiteral("3rd measure low must be a whole number from -32768 to 32767."));
    QCOMPARE(w.sim->writes.size(), writes);

    third.measureLow->setText(QStringLiteral("1"));
    w.Click(dialog.SyncButton());
    QCOMPARE(w.window.prompts.shown.back(), QStringLiteral("Sync OK."));
    QCOMPARE(w.State().UnitText[2], std::string("Pa"));
    // Emptied again, so the values checked below must have come back from the logger and are not
    // left over from the edit.
    w.State().UniversalInputs = {};
    w.Click(dialog.ReadButton());
    const UniversalInput& read = w.State().UniversalInputs[2];
    QCOMPARE(read.inputType, std::uint8_t{2});
    QCOMPARE(read.thermocoupleType, std::uint8_t{1});
    QCOMPARE(read.measureLow, 1);
    QCOMPARE(read.displayHigh, 70000);
    QCOMPARE(read.unit, std::string("Pa"));
    // An input type missing from the list is shown as no selection. The Sync above must leave it
    // alone, so the logger still answers 9 rather than an index taken from the empty list.
    QCOMPARE(dialog.Input(3).inputType->currentIndex(), -1);
    QCOMPARE(w.State().UniversalInputs[3].inputType, std::uint8_t{9});
  }

  void BirchPaneShowsReadsAndWritesTheChannels() {
    AccessoryWindow w(BirchType);
    w.window.frame->RunCommand(CommandId::ChannelsSetup);
    QVERIFY(w.window.frame->Panes().IsOpen(Pane::ChannelsSetup));
    CBirchChannelsDlg& pane = w.window.frame->ChannelsSetupPane();
    // Reading the properties read it too.
    QCOMPARE(pane.Unit(2)->text(), QStringLiteral("Hz"));
    QCOMPARE(pane.Current(0).currentHigh->text(), QStringLiteral("20"));
    QCOMPARE(pane.Multiplier()->text(), QStringLiteral("1.0000"));
    QCOMPARE(pane.WorkMode()->currentText(), QStringLiteral("COUNT"));

    w.sim->birchUnits[0] = "kPa";
    w.Click(pane.GetButton());
    QCOMPARE(pane.Unit(0)->text(), QStringLiteral("kPa"));

    const std::size_t writes = w.sim->writes.size();
    // A field, a text it must refuse and the message expected for it.
    struct Refusal {
      QLineEdit* edit;
      QString typed;
      QString message;
    };
    const Refusal refusals[] = {
        {pane.Unit(1), QStringLiteral("kPa1"), QStringLiteral("Error: The UNIT SYMBOL must be no more than 3 characters.")},
        {pane.Current(1).currentLow, QStringLiteral("300"),
         QStringLiteral("Channels Two current low must be a whole number from 0 to 255.")},
        {pane.Multiplier(), QStringLiteral("x"),
         QStringLiteral("The multiplier factor must be a number from -214748.3647 to 214748.3647.")},
    };
    for (const Refusal& refusal : refusals) {
      // The good text is put back after each refusal, so the next round has one bad field only and
      // its message cannot be hidden by an earlier one.
      const QString kept = refusal.edit->text();
      refusal.edit->setText(refusal.typed);
      w.Click(pane.SysButton());
      QCOMPARE(w.window.prompts.shown.back(), refusal.message);
      refusal.edit->setText(kept);
    }
    QCOMPARE(w.sim->writes.size(), writes);

    // A negative value checks that the sign survives the way to the logger.
    pane.Current(0).displayLow->setText(QStringLiteral("-5"));
    pane.Multiplier()->setText(QStringLiteral("1.5"));
    pane.WorkMode()->setCurrentIndex(1);
    pane.Unit(2)->setText(QStringLiteral("rpm"));
    w.Click(pane.SysButton());
    QCOMPARE(w.window.prompts.shown.back(), QStringLiteral("Succeeded to setup birch channels setup."));
    QCOMPARE(w.sim->birchCurrents[0].displayLow, std::int16_t{-5});
    // The multiplier travels as a whole number of ten-thousandths: 1.5 becomes 15000. The limit of
    // 214748.3647 in the message above is the largest 32-bit value, 2147483647, on that scale.
    QCOMPARE(w.sim->birchMultiplier, 15000);
    QCOMPARE(w.sim->birchWorkMode, std::uint8_t{1});
    QCOMPARE(w.sim->birchUnits[2], std::string("rpm"));
    // A successful write updates the window's own state as well as the logger.
    QCOMPARE(w.State().UnitText[2], std::string("rpm"));
  }
};

QTEST_MAIN(ChannelSetupDialogsTest)
#include "ChannelSetupDialogsTest.moc"
