/*
 * Runs the command-line program as a separate process and checks its exit code, its messages and
 * the pictures it leaves. Each test writes a record file into its own temporary folder, passes the
 * paths as arguments and reads the result back from disk. The last test also renders the same
 * record in this process and expects identical pixels, which ties the exported picture to the
 * shared drawing code.
 */
#include <QProcess>
#include <QSettings>
#include <QImage>
#include <QtTest>
#include <fstream>
#include <iterator>

#include "GuiTestSupport.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordFileWriter.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "render/GraphImage.h"

using namespace tarvin;

namespace {

// Runs tarvin-cli with the arguments; returns its exit code.
int RunCli(const QStringList& arguments, QString* errors = nullptr) {
  QProcess cli;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Both display variables are removed, so the program cannot find a desktop even when the tests
  // run on one.
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  cli.setProcessEnvironment(environment);
  cli.start(QStringLiteral(TARVIN_CLI_PROGRAM), arguments);
  // False when the program did not start or was still running after 120 seconds; the error text is
  // then left untouched.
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
  void WritesAThumbnailThatFitsTheAskedSquare();
  void BrokenOrHugeFilesLeaveNoPicture();
  void PicturesDrawTheFilesLimitsOrThoseGiven();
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
  // 641 pixels take 1282 bytes, padded to 1284 per row.
  QCOMPARE(bytes.size(), std::size_t{54 + 1284 * 480});
  QCOMPARE(bytes[0], 'B');
  QCOMPARE(bytes[1], 'M');
  // The width is stored lowest byte first: 0x81 and 0x02 give 129 + 512 = 641. The casts stop a
  // signed char from turning 0x81 negative.
  QCOMPARE(static_cast<unsigned char>(bytes[18]) | (static_cast<unsigned char>(bytes[19]) << 8), 641);

  // Equal divisions label the time axis otherwise: the pictures differ below the plot only.
  const std::filesystem::path equal = folder.Path() / "equal.png";
  const std::filesystem::path round = folder.Path() / "round.png";
  // Both runs differ only in the flag, so a difference between the pictures comes from it.
  for (const auto& [file, flag] : {std::pair{equal, true}, std::pair{round, false}}) {
    QStringList arguments{QStringLiteral("export"), QString::fromStdString(record.string()), QStringLiteral("--png"),
                          QString::fromStdString(file.string()), QStringLiteral("--size"), QStringLiteral("800x600")};
    if (flag) arguments << QStringLiteral("--equal-time-labels");
    QCOMPARE(RunCli(arguments), 0);
  }
  // Two pictures that failed to load would compare equal, so this also fails if neither was
  // written.
  QVERIFY(QImage(QString::fromStdString(equal.string())) != QImage(QString::fromStdString(round.string())));
}

void CliExportTest::RefusesBadSizesAndBadFiles() {
  test::TempFolder folder;
  auto state = test::MakeReadings({0}, 10);
  const std::filesystem::path record = folder.Path() / "TV00000001_20240101_1200.trvd";
  QVERIFY(RecordFileWriter(*state, record));
  const QString out = QString::fromStdString((folder.Path() / "graph.bmp").string());
  const QString file = QString::fromStdString(record.string());
  // A zero width, a missing height, a width that is too large, a lone number that is too large,
  // and a negative size.
  for (const QString& size : {QStringLiteral("0x10"), QStringLiteral("100x"), QStringLiteral("99999x10"), QStringLiteral("9000"),
                              QStringLiteral("-5x5")}) {
    QVERIFY2(RunCli({QStringLiteral("export"), file, QStringLiteral("--bmp"), out, QStringLiteral("--size"), size}) != 0,
             qPrintable(size));
  }
  // No output option is given.
  QVERIFY(RunCli({QStringLiteral("export"), file}) != 0);
  const QString missing = QString::fromStdString((folder.Path() / "missing_1.trvd").string());
  QVERIFY(RunCli({QStringLiteral("export"), missing, QStringLiteral("--bmp"), out}) != 0);
  // The refused runs that named an output all named this file, so one check at the end covers
  // them.
  QVERIFY(!std::filesystem::exists(folder.Path() / "graph.bmp"));
}

// File managers run the installed thumbnailer entry's command line with the
// file (%i), the picture to write (%o) and the size of the square (%s).
void CliExportTest::WritesAThumbnailThatFitsTheAskedSquare() {
  test::TempFolder folder;
  auto state = test::MakeReadings({0, 1}, 200, true);
  const std::filesystem::path record = folder.Path() / "TV00000001_20240101_1200.trvd";
  QVERIFY(RecordFileWriter(*state, record));
  // The command line is read from the thumbnailer entry itself, so a change to the entry is tested
  // too.
  QSettings entry(QStringLiteral(TARVIN_THUMBNAILER_ENTRY), QSettings::IniFormat);
  const QStringList command = entry.value(QStringLiteral("Thumbnailer Entry/Exec")).toString().split(' ');
  // The entry names the program without a path. Only its arguments are taken over below, and
  // RunCli supplies the program under test.
  QCOMPARE(command.value(0), QStringLiteral("tarvin-cli"));
  // The graph keeps a 4:3 shape inside the square: 128 wide gives 128 * 3 / 4 = 96 high.
  for (const auto& [size, expected] : {std::pair{QStringLiteral("128"), QSize(128, 96)},
                                       std::pair{QStringLiteral("256"), QSize(256, 192)}}) {
    const QString png = QString::fromStdString((folder.Path() / ("thumb" + size.toStdString() + ".png")).string());
    QStringList arguments = command.mid(1);
    // The placeholders are replaced after the split, so a path containing spaces stays one
    // argument.
    arguments.replaceInStrings(QStringLiteral("%i"), QString::fromStdString(record.string()));
    arguments.replaceInStrings(QStringLiteral("%o"), png);
    arguments.replaceInStrings(QStringLiteral("%s"), size);
    QCOMPARE(RunCli(arguments), 0);
    QCOMPARE(QImage(png, "PNG").size(), expected);
  }
}

void CliExportTest::BrokenOrHugeFilesLeaveNoPicture() {
  test::TempFolder folder;
  const std::filesystem::path broken = folder.Path() / "broken.trvd";
  std::ofstream(broken, std::ios::binary) << "not a record file";
  const std::filesystem::path huge = folder.Path() / "huge.trvd";
  // Creates the file with a single byte; the stream closes at the end of the statement, before the
  // file is resized.
  std::ofstream(huge, std::ios::binary).put('\0');
  // 3 shifted left by 30 is 3 GiB. The wide type is needed because the result does not fit a
  // 32-bit int.
  std::filesystem::resize_file(huge, std::uintmax_t{3} << 30);  // sparse: refused by its size, never read
  const std::filesystem::path png = folder.Path() / "thumb.png";
  for (const std::filesystem::path& file : {broken, huge}) {
    QVERIFY(RunCli({QStringLiteral("export"), QString::fromStdString(file.string()), QStringLiteral("--png"),
                    QString::fromStdString(png.string()), QStringLiteral("--size"), QStringLiteral("256")}) != 0);
  }
  // The whole folder is searched, not just the requested name, so a half-written temporary file is
  // found as well.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    QVERIFY2(entry.path().extension() != ".png" && entry.path().string().find(".tmp") == std::string::npos,
             qPrintable(QString::fromStdString(entry.path().string())));
  }
}

// The picture and the thumbnail show the limits the file holds, or those
// given with --limits, drawn as the window draws them.
void CliExportTest::PicturesDrawTheFilesLimitsOrThoseGiven() {
  test::TempFolder folder;
  auto written = test::MakeReadings({0, 1}, 300);
  const float low = written->Statistics.minimum[0];
  const float high = written->Statistics.maximum[0];
  written->FileMetadata = RecordMetadata{};
  // The limits lie a third inside the range of the readings, so both fall within the drawn values:
  // readings from 0 to 30 give 10 and 20.
  written->FileMetadata->limits[0] = ChannelLimits{low + (high - low) / 3.0, high - (high - low) / 3.0};
  const std::filesystem::path record = folder.Path() / "TV00000001_20240101_1200.trvd";
  QVERIFY(RecordFileWriter(*written, record));
  // The expected pictures are drawn from the record as loaded back from disk, the same data the
  // program reads, and not from the readings that were written.
  const auto state = std::make_unique<LoggerState>();
  QVERIFY(LoadRecordDocument(*state, record).ok());
  // Computed from the loaded readings before anything is drawn from this state.
  RecomputeGraphStatistics(*state);
  QVERIFY(state->FileMetadata && state->FileMetadata->limits[0]);

  // Returns the exported picture, or a null image when the run fails, which then differs from the
  // drawn one. The conversion matters because images in different formats are never equal. Each
  // call writes to the same file name.
  const auto exported = [&](const QStringList& extra, const QString& size) {
    const QString png = QString::fromStdString((folder.Path() / "graph.png").string());
    QStringList arguments{QStringLiteral("export"), QString::fromStdString(record.string()), QStringLiteral("--png"),
                          png, QStringLiteral("--size"), size};
    return RunCli(arguments + extra) == 0 ? QImage(png, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
  };
  const auto drawn = [&](const render::GraphOptions& options, QSize size) {
    return render::RenderGraphImage(*state, size, nullptr, options);
  };
  render::GraphOptions fileLimits;
  fileLimits.limits = state->FileMetadata->limits;
  render::GraphOptions given;
  // Index 1 is channel 2 on the command line, where channels count from 1.
  given.limits[1] = ChannelLimits{40, 60.5};

  QCOMPARE(exported({}, QStringLiteral("800x600")), drawn(fileLimits, QSize(800, 600)));
  // Without limits the picture differs, which shows that the match above depends on the file's
  // limits being drawn.
  QVERIFY(exported({}, QStringLiteral("800x600")) != drawn({}, QSize(800, 600)));
  QCOMPARE(exported({}, QStringLiteral("256")), drawn(fileLimits, QSize(256, 192)));  // as thumbnailers ask
  // The expected picture has no limits on the first channel although the file does, so --limits
  // replaces the file's limits instead of adding to them.
  QCOMPARE(exported({QStringLiteral("--limits"), QStringLiteral("2=40:60.5")}, QStringLiteral("800x600")),
           drawn(given, QSize(800, 600)));

  // A third channel in a record that has two, a low limit above the high one, and a dash where the
  // colon belongs.
  for (const QString& bad : {QStringLiteral("3=1:2"), QStringLiteral("1=8:2"), QStringLiteral("1=2-8")}) {
    QString errors;
    QCOMPARE(RunCli({QStringLiteral("export"), QString::fromStdString(record.string()), QStringLiteral("--png"),
                     QString::fromStdString((folder.Path() / "bad.png").string()), QStringLiteral("--limits"), bad},
                    &errors),
             1);
    // The message must name the option at fault, so an unrelated failure with exit code 1 does not
    // pass.
    QVERIFY2(errors.contains(QStringLiteral("--limits")), qPrintable(errors));
    QVERIFY(!std::filesystem::exists(folder.Path() / "bad.png"));
  }
}

QTEST_MAIN(CliExportTest)
#include "CliExportTest.moc"
