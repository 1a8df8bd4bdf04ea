// What the window shows after the readings, the run or the files changed
// under it: nothing of what went before may stay behind unasked.
#include <QInputDialog>
#include <QtTest>

#include "SimWindow.h"
#include "core/records/RecordFileWriter.h"
#include "gui/records/CFileListPane.h"
#include "gui/records/FileListNames.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

constexpr const char* RecordName = "DEMO000001_20240101_1400.trvd";

// A window showing a record file of the Logfiles folder.
void OpenRecord(test::SimWindow& w) {
  QVERIFY(RecordFileWriter(*test::MakeReadings({0, 1}, 50), w.folder.Path() / "Logfiles" / RecordName));
  QVERIFY(w.frame->LoadFromFileList(QString::fromLatin1(RecordName)));
}

}  // namespace

class StaleStateTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(profile_.Path().string())); }
  void RealtimeAsksBeforeReplacingTheFileInViewAndTheTitleFollowsTheRun();
  void SaveDialogsSuggestTheRecordsNameInTheFolderUsedLast();
  void RenameStartsFromTheNameAndSaysWhyANameIsRefused();

 private:
  test::TempFolder profile_;
};

void StaleStateTest::RealtimeAsksBeforeReplacingTheFileInViewAndTheTitleFollowsTheRun() {
  test::SimWindow w;
  OpenRecord(w);
  QVERIFY(w.Connect({.deviceType = 103, .identLength = 22, .serial = "DEMO000001"}, [](SimulatedLogger& logger) {
    ServeReadings(logger, std::make_shared<SimReadings>(), ReadingsModelOf(logger));
  }));
  w.Settle();
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::Realtime));
  // Declined: the file's readings stay and nothing is sampled.
  w.prompts.answer = false;
  w.prompts.shown.clear();
  w.frame->RunCommand(CommandId::Realtime);
  QCOMPARE(w.prompts.shown.size(), 1);
  QVERIFY2(w.prompts.shown.front().contains(QString::fromLatin1(RecordName)), qPrintable(w.prompts.shown.front()));
  QCOMPARE(w.state->ReadingCount, 50);
  QVERIFY(!w.state->RealtimeRunning);

  w.prompts.answer = true;
  w.frame->RunCommand(CommandId::Realtime);
  QVERIFY(w.state->RealtimeRunning);
  QCOMPARE(w.frame->windowTitle(), QStringLiteral("Realtime - Tarvin"));
  QVERIFY(w.clock.RunUntil([&] { return w.state->ReadingCount >= 2; }, 60000));
  w.frame->RunCommand(CommandId::StopRealtime);
  QVERIFY(!w.state->RealtimeRunning);
  // Stopped, the run is a record file and the title says which.
  const QString saved = QString::fromStdString(w.state->OpenFileTitle);
  QVERIFY(saved.endsWith(QStringLiteral(".trvd")));
  QCOMPARE(w.frame->windowTitle(), saved + QStringLiteral(" - Tarvin"));
}

void StaleStateTest::SaveDialogsSuggestTheRecordsNameInTheFolderUsedLast() {
  test::SimWindow w;
  OpenRecord(w);
  const QString stem = QStringLiteral("DEMO000001_20240101_1400");
  const QString dataFolder = QString::fromStdString(w.folder.Path().string());
  w.frame->RunCommand(CommandId::SavePdf);  // cancelled
  QCOMPARE(w.prompts.suggested.back(), dataFolder + '/' + stem + QStringLiteral(".pdf"));
  // Saved elsewhere: the next dialog, of any kind, starts there.
  test::TempFolder elsewhere;
  const QString other = QString::fromStdString(elsewhere.Path().string());
  w.prompts.saveAs = other + QStringLiteral("/report.pdf");
  w.frame->RunCommand(CommandId::SavePdf);
  QVERIFY(QFileInfo::exists(w.prompts.saveAs));
  w.prompts.saveAs.clear();
  w.frame->RunCommand(CommandId::SaveCsv);
  QCOMPARE(w.prompts.suggested.back(), other + '/' + stem + QStringLiteral(".csv"));
  w.frame->RunCommand(CommandId::SaveBmp);
  QCOMPARE(w.prompts.suggested.back(), other + '/' + stem + QStringLiteral(".bmp"));
}

void StaleStateTest::RenameStartsFromTheNameAndSaysWhyANameIsRefused() {
  const auto dialog = CFileListPane::RenameDialog(QString::fromLatin1(RecordName), nullptr);
  QCOMPARE(dialog->textValue(), QString::fromLatin1(RecordName));
  const struct {
    const char* name;
    const char* problem;  // a part of the reason; nullptr: taken
  } cases[] = {
      {"DEMO000001_freezer.trvd", nullptr},
      {"freezer.trvd", "\"_\""},
      {"_freezer.trvd", "\"_\""},
      {"DEMO_freezer", ".trvd"},
      {"DEMO_freezer.trvd.old", ".trvd"},  // the list would no longer show it
      {"../DEMO_freezer.trvd", "/"},
  };
  for (const auto& c : cases) {
    const QString problem = NewNameProblem(QString::fromLatin1(c.name));
    if (c.problem == nullptr) {
      QVERIFY2(problem.isEmpty(), c.name);
    } else {
      QVERIFY2(problem.contains(QString::fromLatin1(c.problem)), qPrintable(QString::fromLatin1(c.name) + ": " + problem));
    }
  }
}

QTEST_MAIN(StaleStateTest)
#include "StaleStateTest.moc"
