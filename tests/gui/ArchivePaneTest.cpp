/*
 * Checks the archive pane against record files saved and catalogued in a window's own temporary
 * folder. SaveDownload writes a file and has the frame catalogue it, after which the Archive
 * command lists it under its logger. From there a test opens one download or joins them all into
 * one history. The other case puts a damaged file where the archive belongs and checks that the
 * pane names it while records still open.
 */
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>

#include "GuiTestSupport.h"
#include "SimWindow.h"
#include "core/archive/Archive.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/ChannelKind.h"
#include "core/state/SettingsLocation.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/DockingPanes.h"
#include "gui/records/CArchivePane.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// Saves `n` readings of logger TV00000001 (one a minute from the same start)
// in the window's record folder and catalogues them as the window does.
std::filesystem::path SaveDownload(test::SimWindow& w, const std::string& name, int n) {
  // The file must be written before it is catalogued. A failed write returns an empty path, which
  // the caller checks.
  const std::unique_ptr<LoggerState> readings = test::MakeReadings({KindTemperature, KindHumidity}, n);
  const std::filesystem::path file = RecordFolder(*w.state) / name;
  std::filesystem::create_directories(file.parent_path());
  if (!RecordFileWriter(*readings, file)) return {};
  w.frame->CatalogueSaved(file, RecordSource::Download);
  return file;
}

}  // namespace

class ArchivePaneTest : public QObject {
  Q_OBJECT

 private slots:
  void ListsLoggersAndOpensADownloadOrTheWholeHistory();
  void ADamagedArchiveIsNamedAndFilesStillOpen();
};

void ArchivePaneTest::ListsLoggersAndOpensADownloadOrTheWholeHistory() {
  test::SimWindow w;
  const std::filesystem::path first = SaveDownload(w, "TV00000001_20240101_1400.trvd", 100);
  const std::filesystem::path second = SaveDownload(w, "TV00000001_20240101_1500.trvd", 150);
  QVERIFY(!first.empty() && !second.empty());

  w.frame->RunCommand(CommandId::Archive);
  QVERIFY(w.frame->Panes().IsOpen(ArchivePaneId));
  QTreeWidget* tree = w.frame->ArchivePane().Tree();
  // Both files carry the same serial number, so they share one logger item and become its two
  // children.
  QCOMPARE(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* logger = tree->topLevelItem(0);
  QVERIFY(logger->text(0).startsWith(QStringLiteral("TV00000001")));
  QCOMPARE(logger->childCount(), 2);
  QCOMPARE(logger->child(1)->text(1), QStringLiteral("150"));
  // 100 readings a minute apart span 99 minutes: 12:34 and 1 hour 39 minutes make 14:13.
  QCOMPARE(logger->child(0)->text(0), QStringLiteral("2024-01-01 12:34 - 14:13"));
  w.frame->resize(1366, 768);
  w.frame->show();
  test::SaveScreenshot(*w.frame, QStringLiteral("archive-pane-1366"));

  w.frame->ArchivePane().Activate(logger->child(0));
  QCOMPARE(std::filesystem::path(w.state->OpenFilePath), std::filesystem::absolute(first));
  QCOMPARE(w.state->ReadingCount, 100);

  // The union of both downloads, each minute once, titled after the logger;
  // Save offers a new name, never one of the downloads.
  tree->setCurrentItem(logger);
  w.frame->ArchivePane().RequestHistory();
  // Both downloads start at the same minute, so the 100 readings of the first are all among the
  // 150 of the second; simple joining would give 250.
  QCOMPARE(w.state->ReadingCount, 150);
  QCOMPARE(w.state->OpenFileTitle, std::string("TV00000001 whole history"));
  QVERIFY(!std::filesystem::exists(w.state->OpenFilePath));
  QCOMPARE(w.state->ChannelCount, 2u);
}

void ArchivePaneTest::ADamagedArchiveIsNamedAndFilesStillOpen() {
  test::SimWindow w;
  const std::filesystem::path record = RecordFolder(*w.state) / "TV00000001_20240101_1400.trvd";
  std::filesystem::create_directories(record.parent_path());
  QVERIFY(RecordFileWriter(*test::MakeReadings({KindTemperature}, 10), record));
  // 4096 bytes of x have no SQLite header, so the file is there but is no database. The stream is
  // a temporary and is closed before the Archive command runs.
  std::ofstream(Archive::PathIn(w.state->DataFolder), std::ios::binary) << std::string(4096, 'x');

  w.frame->RunCommand(CommandId::Archive);
  QCOMPARE(w.frame->ArchivePane().Tree()->topLevelItemCount(), 0);
  // Finds the first label in the pane, so a label placed ahead of the message would be taken for
  // it. isVisibleTo is asked because the window is never shown here, and isVisible would be false.
  const auto* problem = w.frame->ArchivePane().findChild<QLabel*>();
  QVERIFY(problem != nullptr && problem->isVisibleTo(&w.frame->ArchivePane()));
  QVERIFY(problem->text().contains(QStringLiteral("archive.sqlite")));
  // Opening a record by its path must not depend on the archive.
  QVERIFY(w.frame->OpenDocument(QString::fromStdString(record.string())));
  QCOMPARE(w.state->ReadingCount, 10);
}

QTEST_MAIN(ArchivePaneTest)
#include "ArchivePaneTest.moc"
