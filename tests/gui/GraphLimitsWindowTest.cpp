// Alarm limits in the window: the file's own, or entered per logger in the
// limits dialog and remembered under its serial number.
#include <QCheckBox>
#include <cmath>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "GuiTestSupport.h"
#include "SimWindow.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/ChannelKind.h"
#include "gui/view/CLimitsDlg.h"
#include "gui/view/CLoggerView.h"
#include "gui/view/CStatisticsPane.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// Only channel 0 gets limits from the file. Channel 1 has none, so the tests can tell limits taken
// from the file from limits entered by the user.
std::unique_ptr<LoggerState> ReadingsWithFileLimits() {
  auto state = test::MakeReadings({0, 1}, 300);
  state->FileMetadata = RecordMetadata{};
  state->FileMetadata->limits[0] = ChannelLimits{2, 8};
  return state;
}

// False when the channel has no limits at all. The tolerance takes up the rounding that a
// conversion to Fahrenheit leaves in the last digits.
bool Is(const std::optional<ChannelLimits>& limits, double low, double high) {
  return limits && std::abs(limits->low - low) < 1e-9 && std::abs(limits->high - high) < 1e-9;
}

// Fills in one channel's row but does not close the dialog; the caller still has to call accept().
void Enter(CLimitsDlg& dialog, int channel, bool use, double low, double high) {
  dialog.Use(channel)->setChecked(use);
  dialog.Low(channel)->setValue(low);
  dialog.High(channel)->setValue(high);
}

}  // namespace

class GraphLimitsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void FileLimitsAreDrawnUntilTheUserEntersTheirOwnForTheLogger();
  void ALowLimitAboveTheHighIsRefused();
  void ConversionToFahrenheitCarriesTheLimitsAndTheOverlays();

 private:
  // A member, so that the one folder serves all test functions. What one test enters for a serial
  // number is still in the profile when the next one runs.
  test::TempFolder profileFolder_;
};

// Qt Test calls this once before the first test function, so the variable is set before any window
// is opened.
void GraphLimitsWindowTest::initTestCase() {
  // The profile of these tests is their own.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(profileFolder_.Path().string()));
}

// Follows one logger through three stages: limits from the file, limits entered by the user, and
// the file's again once the entered ones are forgotten. The block closes the first window before
// the second one opens, so the second can only know the entered limits from the profile.
void GraphLimitsWindowTest::FileLimitsAreDrawnUntilTheUserEntersTheirOwnForTheLogger() {
  {
    test::SimWindow w(ReadingsWithFileLimits());
    w.frame->RedrawGraph();
    QVERIFY(Is(w.frame->View().Options().limits[0], 2, 8));
    QVERIFY(!w.frame->View().Options().limits[1]);

    // Stands in for the user while the dialog is open, so it has to be set before the command
    // runs.
    w.prompts.fill = [](QDialog& dialog) {
      // Casting to a reference throws if the command opens some other dialog, so a wrong one
      // cannot pass unnoticed.
      auto& limits = dynamic_cast<CLimitsDlg&>(dialog);
      QVERIFY(limits.Use(0)->isChecked());  // starts from the limits in force
      QCOMPARE(limits.High(0)->value(), 8.0);
      Enter(limits, 0, false, 0, 0);
      Enter(limits, 1, true, 40, 60.5);
      limits.accept();
    };
    w.frame->RunCommand(CommandId::AlarmLimits);
    // What was entered replaces the file's limits as a whole: channel 0, switched off in the
    // dialog, has no limits although the file gives it 2 to 8.
    QVERIFY(!w.frame->View().Options().limits[0]);
    QVERIFY(Is(w.frame->View().Options().limits[1], 40, 60.5));
  }
  // A later window showing the same logger's readings takes what was entered.
  test::SimWindow again(ReadingsWithFileLimits());
  again.frame->RedrawGraph();
  QVERIFY(!again.frame->View().Options().limits[0]);
  QVERIFY(Is(again.frame->View().Options().limits[1], 40, 60.5));
  // Another logger's file keeps its own limits.
  auto other = ReadingsWithFileLimits();
  // Clears the whole serial number before setting one character, so nothing of the first logger's
  // number is left to match.
  other->SerialNumber.fill('\0');
  other->SerialNumber[0] = 'X';
  test::SimWindow otherWindow(std::move(other));
  otherWindow.frame->RedrawGraph();
  QVERIFY(Is(otherWindow.frame->View().Options().limits[0], 2, 8));

  // "File Limits" forgets what was entered.
  again.prompts.fill = [](QDialog& dialog) {
    // The button is found by its label. Nothing else is done in the dialog, so this click alone
    // must bring the file's limits back.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("File Limits")) button->click();
    }
  };
  again.frame->RunCommand(CommandId::AlarmLimits);
  QVERIFY(Is(again.frame->View().Options().limits[0], 2, 8));
  QVERIFY(!again.frame->View().Options().limits[1]);
}

void GraphLimitsWindowTest::ALowLimitAboveTheHighIsRefused() {
  test::SimWindow w(ReadingsWithFileLimits());
  // A serial number of its own keeps this test apart from limits stored by the others in the
  // shared profile. It is changed before the redraw and the command.
  w.state->SerialNumber[0] = 'Q';
  w.frame->RedrawGraph();
  QString error;
  w.prompts.fill = [&error](QDialog& dialog) {
    auto& limits = dynamic_cast<CLimitsDlg&>(dialog);
    Enter(limits, 0, true, 9, 2);
    limits.accept();
    // Copied while the dialog is still open, as the check on the message comes after the command
    // has returned.
    error = limits.Error();
    // accept() must not close the dialog with success when the low limit is 9 and the high one 2.
    QCOMPARE(limits.result(), int(QDialog::Rejected));
  };
  w.frame->RunCommand(CommandId::AlarmLimits);
  QVERIFY2(error.startsWith(QStringLiteral("The low limit of ")), qPrintable(error));
  // The refused entry leaves the limits in force untouched.
  QVERIFY(Is(w.frame->View().Options().limits[0], 2, 8));
}

// Channel 0 has limits from the file and channel 1 gets entered ones, so both sources go through
// the conversion, along with an overlay and an open statistics table.
void GraphLimitsWindowTest::ConversionToFahrenheitCarriesTheLimitsAndTheOverlays() {
  auto celsius = test::MakeReadings({0, 0}, 300);
  celsius->FileMetadata = RecordMetadata{};
  celsius->FileMetadata->limits[0] = ChannelLimits{2, 8};
  celsius->SerialNumber[0] = 'F';
  celsius->ConversionAllowed = 1;
  test::SimWindow w(std::move(celsius));
  const std::filesystem::path other = w.folder.Path() / "other.trvd";
  // The overlay is read from a real record file, which has to be written before the command asks
  // for it.
  QVERIFY(RecordFileWriter(*test::MakeReadings({0, 0}, 200), other));
  w.frame->RedrawGraph();
  w.prompts.fill = [](QDialog& dialog) {
    auto& limits = dynamic_cast<CLimitsDlg&>(dialog);
    Enter(limits, 1, true, 10, 20);
    limits.accept();
  };
  w.frame->RunCommand(CommandId::AlarmLimits);
  w.prompts.openFile = QString::fromStdString(other.string());
  w.frame->RunCommand(CommandId::OverlayFile);
  // Kept by value, because the conversion changes the overlay's readings and the check below needs
  // the Celsius value.
  const float overlaid = w.frame->View().Options().overlays.at(0).readings->ReadingValues[5][1];
  // Run before the conversion, so the table must follow the change of unit without being asked for
  // again.
  w.frame->RunCommand(CommandId::Statistics);

  w.frame->RunCommand(CommandId::CfConversion);
  QCOMPARE(w.state->ChannelKinds[1], std::uint8_t{KindFahrenheit});
  const render::GraphOptions& options = w.frame->View().Options();
  // The file's limits and the entered ones, now in Fahrenheit as the curves are.
  QVERIFY(Is(options.limits[0], 35.6, 46.4));
  // Each bound goes through 32 + 1.8 times its value: 2 and 8 become 35.6 and 46.4, 10 and 20
  // become 50 and 68.
  QVERIFY(Is(options.limits[1], 50, 68));
  const LoggerState& overlay = *options.overlays.at(0).readings;
  QCOMPARE(overlay.ChannelKinds[1], std::uint8_t{KindFahrenheit});
  QCOMPARE(overlay.ReadingValues[5][1], 32.0f + 1.8f * overlaid);
  QCOMPARE(overlay.UnitText[1], w.state->UnitText[1]);
  // The statistics count the excursions against the converted limits.
  QTableWidget* table = w.frame->StatisticsPane().Table();
  QCOMPARE(table->item(1, 7)->text(), QStringLiteral("50.0 .. 68.0"));

  // The entered limits keep their unit: a window on the logger's Celsius
  // readings shows them as they were entered.
  auto again = test::MakeReadings({0, 0}, 300);
  // The same serial number as above, but this test gives these readings no file limits, so the 10
  // to 20 checked below must come from the profile.
  again->SerialNumber[0] = 'F';
  test::SimWindow celsiusWindow(std::move(again));
  celsiusWindow.frame->RedrawGraph();
  QVERIFY(Is(celsiusWindow.frame->View().Options().limits[1], 10, 20));
}

QTEST_MAIN(GraphLimitsWindowTest)
#include "GraphLimitsWindowTest.moc"
