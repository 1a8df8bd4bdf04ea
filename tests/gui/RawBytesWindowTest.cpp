// "Keep the raw bytes of each download": the dump lands beside the record file.
#include <QtTest>
#include <fstream>
#include <sstream>

#include "SimWindow.h"
#include "core/link/RawDump.h"
#include "gui/frame/ChannelStatusBar.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// Compares the whole extension with its leading dot, so pass ".trvd" and not "trvd". Only the
// folder itself is searched, not its subfolders, and the order of the result is unspecified. A
// missing folder makes directory_iterator throw, so it must exist before the call.
std::vector<std::filesystem::path> FilesEndingIn(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  return files;
}

// Connects to a logger holding readings and downloads them.
bool Download(test::SimWindow& w) {
  const bool connected = w.Connect({.deviceType = 103, .identLength = 22, .serial = "DEMO000001"}, [](SimulatedLogger& logger) {
    auto stored = std::make_shared<SimReadings>();
    FillDemoReadings(*stored, 500);
    ServeReadings(logger, stored, ReadingsModelOf(logger));
  });
  if (!connected) return false;
  w.Settle();  // the configuration read, unanswered here, ends before Download is offered
  w.frame->UpdateCommandStates();
  w.frame->RunCommand(CommandId::Download);
  // Stops at the end of the download or when the limit of 600000 on the virtual clock runs out.
  // The outcome is read only once the end was seen, so a timeout counts as a failure.
  const bool done = w.clock.RunUntil([&] { return w.frame->Operations().Download().LastEnd().finished; }, 600000) &&
                    w.frame->Operations().Download().LastEnd().succeeded;
  QCoreApplication::processEvents();  // the dump is written from the event loop
  return done;
}

}  // namespace

class RawBytesWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void KeptDumpLiesBesideTheRecordFileAndReadsBack();
  void NothingIsKeptUnlessAsked();

 private:
  test::TempFolder profileFolder_;
};

// Qt Test runs this once before the first test, so the variable is set before a window is built.
void RawBytesWindowTest::initTestCase() {
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(profileFolder_.Path().string()));
}

void RawBytesWindowTest::KeptDumpLiesBesideTheRecordFileAndReadsBack() {
  test::SimWindow w;
  // Set before Download connects, because the dump is expected to hold the Open event of that
  // connect.
  w.frame->SetKeepRawBytes(true);
  QVERIFY(Download(w));
  const std::filesystem::path logfiles = w.folder.Path() / "Logfiles";
  const auto records = FilesEndingIn(logfiles, ".trvd");
  const auto dumps = FilesEndingIn(logfiles, ".rawdump");
  QCOMPARE(records.size(), std::size_t{1});
  QCOMPARE(dumps.size(), std::size_t{1});
  // stem() drops the last extension, so the two names must agree in all but .trvd and .rawdump.
  QCOMPARE(dumps[0].stem(), records[0].stem());

  std::ostringstream text;
  text << std::ifstream(dumps[0]).rdbuf();
  const Result<ParsedRawDump> parsed = ParseRawDump(text.str());
  // Ends the test on a parse failure, before value() is used.
  QVERIFY2(parsed.ok(), parsed.error().c_str());
  const ParsedRawDump& dump = parsed.value();
  QVERIFY(dump.complete);
  const auto count = [&dump](RawEvent::Kind kind) {
    return std::count_if(dump.events.begin(), dump.events.end(), [kind](const RawEvent& e) { return e.kind == kind; });
  };
  QCOMPARE(count(RawEvent::Kind::Open), 1);  // from the Connect on
  QVERIFY(count(RawEvent::Kind::Sent) > 2);
  QVERIFY(count(RawEvent::Kind::Received) > 2);
  QVERIFY(w.frame->Status().currentMessage().contains(QString::fromStdString(dumps[0].string())));
}

void RawBytesWindowTest::NothingIsKeptUnlessAsked() {
  test::SimWindow w;
  // Set rather than left to the default, so the test holds whatever the default is.
  w.frame->SetKeepRawBytes(false);
  QVERIFY(Download(w));
  QVERIFY(FilesEndingIn(w.folder.Path() / "Logfiles", ".rawdump").empty());
}

QTEST_MAIN(RawBytesWindowTest)
#include "RawBytesWindowTest.moc"
