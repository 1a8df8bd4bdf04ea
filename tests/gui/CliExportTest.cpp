#include <QProcess>
#include <QtTest>
#include <fstream>
#include <iterator>

#include "GuiTestSupport.h"
#include "core/records/RecordFileWriter.h"

using namespace tarvin;

namespace {

// Runs tarvin-cli with the arguments; returns its exit code.
int RunCli(const QStringList& arguments, QString* errors = nullptr) {
  QProcess cli;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  cli.setProcessEnvironment(environment);
  cli.start(QStringLiteral(TARVIN_CLI_PROGRAM), arguments);
  if (!cli.waitForFinished(120000)) return -1;
  if (errors != nullptr) *errors = QString::fromLocal8Bit(cli.readAllStandardError());
  return cli.exitCode();
}

}  // namespace

class CliExportTest : public QObject {
  Q_OBJECT

 private slots:
  void ExportsTheGraphAsABitmapWithoutADisplay();
  void RefusesBadSizesAndBadFiles();
};

void CliExportTest::ExportsTheGraphAsABitmapWithoutADisplay() {
  test::TempFolder folder;
  auto state = test::MakeReadings({0, 1, 7}, 300, true);
  const std::filesystem::path record = folder.Path() / "TV00000001_20240101_1200.trvd";
  QVERIFY(RecordFileWriter(*state, record));
  const std::filesystem::path bitmap = folder.Path() / "graph.bmp";
  QCOMPARE(RunCli({QStringLiteral("export"), QString::fromStdString(record.string()), QStringLiteral("--bmp"),
                   QString::fromStdString(bitmap.string()), QStringLiteral("--size"), QStringLiteral("641x480")}),
           0);
  std::ifstream in(bitmap, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  QCOMPARE(bytes.size(), std::size_t{54 + 1284 * 480});
  QCOMPARE(bytes[0], 'B');
  QCOMPARE(bytes[1], 'M');
  QCOMPARE(static_cast<unsigned char>(bytes[18]) | (static_cast<unsigned char>(bytes[19]) << 8), 641);
}

void CliExportTest::RefusesBadSizesAndBadFiles() {
  test::TempFolder folder;
  auto state = test::MakeReadings({0}, 10);
  const std::filesystem::path record = folder.Path() / "TV00000001_20240101_1200.trvd";
  QVERIFY(RecordFileWriter(*state, record));
  const QString out = QString::fromStdString((folder.Path() / "graph.bmp").string());
  const QString file = QString::fromStdString(record.string());
  for (const QString& size : {QStringLiteral("0x10"), QStringLiteral("100"), QStringLiteral("99999x10"),
                              QStringLiteral("-5x5")}) {
    QVERIFY2(RunCli({QStringLiteral("export"), file, QStringLiteral("--bmp"), out, QStringLiteral("--size"), size}) != 0,
             qPrintable(size));
  }
  QVERIFY(RunCli({QStringLiteral("export"), file}) != 0);
  const QString missing = QString::fromStdString((folder.Path() / "missing_1.trvd").string());
  QVERIFY(RunCli({QStringLiteral("export"), missing, QStringLiteral("--bmp"), out}) != 0);
  QVERIFY(!std::filesystem::exists(folder.Path() / "graph.bmp"));
}

QTEST_MAIN(CliExportTest)
#include "CliExportTest.moc"
