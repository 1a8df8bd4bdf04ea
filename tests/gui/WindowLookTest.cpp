// The window as a user sees it at the usual screen sizes: the graph of an
// eight-channel logger, the data list, a setup pane and the PDF report.
// With TARVIN_SCREENSHOTS naming a folder, each view is saved there.
#include <QApplication>
#include <QDir>
#include <QtTest>

#include "SimWindow.h"
#include "core/records/RecordFileWriter.h"
#include "gui/view/CLoggerView.h"
#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

const QSize ScreenSizes[] = {{1920, 1080}, {1366, 768}, {1024, 600}};

// An unset variable gives an empty string, which turns off both the screenshots and the PDF step.
QString ShotsFolder() { return QString::fromLocal8Bit(qgetenv("TARVIN_SCREENSHOTS")); }

void Shoot(QWidget& window, const QString& name, QSize size) {
  if (ShotsFolder().isEmpty()) return;
  // The two-string arg fills %1 and %2 together and the sizes follow, giving for instance
  // graph-8ch-1920x1080.png. The folder must exist, as save does not create it.
  window.grab().save(QStringLiteral("%1/%2-%3x%4.png").arg(ShotsFolder(), name).arg(size.width()).arg(size.height()));
}

void ShowAt(QWidget& window, QSize size) {
  // Sized before it is shown, so the first layout is made at the size under test. The events run
  // at the end let pending layout and painting finish before a grab.
  window.resize(size);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
}

}  // namespace

class WindowLookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(profile_.Path().string())); }
  void EightChannelGraphDataListAndReport();
  void SetupPane();

 private:
  test::TempFolder profile_;
};

void WindowLookTest::EightChannelGraphDataListAndReport() {
  for (const QSize size : ScreenSizes) {
    test::SimWindow w;
    const std::string name = "OCTO000001_20240101_1400.trvd";
    // Parentheses make eight zero bytes, one for each channel; braces would make a list of two
    // values.
    auto readings = test::MakeReadings(std::vector<std::uint8_t>(8, 0), 1440);
    readings->DeviceTypeCode = 50;
    std::copy_n("OCTO000001", 10, readings->SerialNumber.begin());
    std::copy_n("Cold room", 9, readings->LoggerName.begin());
    // Written to Logfiles, from where the window then loads it by its bare name.
    QVERIFY(RecordFileWriter(*readings, w.folder.Path() / "Logfiles" / name));
    QVERIFY(w.frame->LoadFromFileList(QString::fromStdString(name)));
    ShowAt(*w.frame, size);
    Shoot(*w.frame, QStringLiteral("graph-8ch"), size);
    w.frame->RunCommand(CommandId::DataList);
    QApplication::processEvents();
    Shoot(*w.frame, QStringLiteral("datalist"), size);
    // The report is saved at the first size only, and only when a folder is named.
    if (!ShotsFolder().isEmpty() && size == ScreenSizes[0]) {
      w.prompts.saveAs = ShotsFolder() + QStringLiteral("/report.pdf");
      w.frame->RunCommand(CommandId::SavePdf);
      QCOMPARE(w.prompts.shown.back(), QStringLiteral("Success!"));
    }
  }
}

void WindowLookTest::SetupPane() {
  for (const QSize size : ScreenSizes) {
    // A new window, logger and configuration for each size, so nothing carries over from the size
    // before.
    test::SimWindow w;
    auto config = std::make_shared<SimConfig>();
    config->name = "Cold Room 3";
    config->logCount = 4320;
    QVERIFY(w.Connect({.deviceType = 103, .identLength = 22, .serial = "DEMO000001"}, [config](SimulatedLogger& logger) {
      ServeConfiguration(logger, config);
      ServeConfigurationExchanges(logger, config);
    }));
    w.Settle();
    ShowAt(*w.frame, size);
    Shoot(*w.frame, QStringLiteral("setup"), size);
  }
}

QTEST_MAIN(WindowLookTest)
#include "WindowLookTest.moc"
