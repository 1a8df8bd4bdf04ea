/*
 * Drives the main window through its commands, as a user would from the menus, and checks what
 * follows in the state, the panes, the status bar and the recorded prompts. Each test builds its
 * own window, either empty or around prepared readings, and may connect it to a simulated logger
 * whose time passes on a virtual clock. Changes made directly in the state reach the menus through
 * UpdateCommandStates, so tests call it before asking whether a command is enabled. After
 * connecting, a download is started once Settle has let the first exchange end.
 */
#include <QAction>
#include <QCalendarWidget>
#include <QSpinBox>
#include <QToolButton>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QDockWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>

#include "GuiTestSupport.h"
#include "SimWindow.h"
#include "core/link/PortSource.h"
#include "core/crypto/SealingKey.h"
#include "core/records/RecordFileWriter.h"
#include "core/session/VirtualClock.h"
#include "core/state/ChannelKind.h"
#include "core/view/DataListCells.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/ChannelStatusBar.h"
#include "gui/frame/CommandTable.h"
#include "gui/link/CSerialTracePane.h"
#include "gui/records/CDatePickerCombo.h"
#include "gui/records/CDatePickerDlg.h"
#include "gui/records/CFileListPane.h"
#include "gui/records/CRecordPropertiesDlg.h"
#include "support/HandWrittenRecords.h"
#include "gui/view/CDataListPane.h"
#include "gui/view/CLoggerView.h"
#include "gui/view/CShowChannelDlg.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "sim/SimulatorTransport.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// The window of the tests, with readings a logger may hand over.
struct Window : test::SimWindow {
  using SimWindow::SimWindow;

  // Hides the base class's Connect and adds stored readings. The callback is handed to the base
  // class to equip the simulated logger; with a count of zero it returns early and the logger has
  // nothing to hand over.
  bool Connect(SimulatedLogger::Model model, std::size_t storedReadings = 0) {
    return SimWindow::Connect(std::move(model), [storedReadings](SimulatedLogger& logger) {
      if (storedReadings == 0) return;
      // The readings are held by a shared pointer, since the logger goes on serving them after
      // this callback has returned.
      auto stored = std::make_shared<SimReadings>();
      FillDemoReadings(*stored, storedReadings);
      ServeReadings(logger, stored, ReadingsModelOf(logger));
    });
  }

  // Saves the readings in view as a record file of the Logfiles folder and
  // makes it the file in view.
  std::string SaveAs(const std::string& name) {
    // Setting the path and title is what makes this the file in view: Original reloads from that
    // path, and a rename has to change both.
    const std::filesystem::path file = folder.Path() / "Logfiles" / name;
    RecordFileWriter(*state, file);
    state->OpenFilePath = file.string();
    state->OpenFileTitle = name;
    return file.string();
  }
};

// Closes the next modal dialog (a message box) as soon as it shows.
void CloseNextModal() {
  // The zero timer fires in the event loop that the modal box itself runs. This must therefore be
  // called before the box opens, because the call that opens it does not return until the box is
  // closed. If no modal window is up, nothing happens.
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
}

}  // namespace

// The slots run in the order of their declaration, but none builds on an earlier one: window,
// folder and state are new in each.
class MainFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void FreshStartShowsTheFileListAndDisablesLoggerCommands();
  void SaveToPdfWritesTheReportUnderTheChosenName();
  void ReadingsWithoutLoggerEnableTheFileCommands();
  void GasLoggerShowsItsSetupPaneBesideTheTrace();
  void StatusBarNamesTheLoggerAndWhatItDoes();
  void InfraredLoggerCannotSampleLive();
  void DownloadFillsTheGraphAndTheFileList();
  void TheSealOfTheFileInViewShowsInTheStatusBarAndProperties();
  void PaneCommandsKeepTheReadingPanesOpenAsTabs();
  void DataListTakesEveryReadingAtOnce();
  void DataListFollowsZoomAndQueryAndShowsExcelCommaValues();
  void ClosingIsRefusedWhileSampling();
  void QueryPaneChecksItsDates();
  void QueryKeepsTheChosenWindow();
  void QueryFieldsStartAtTheFileAndTypingAYearKeepsTheDay();
  void ShowChannelsDialogEditsTheShownFlags();
  void FileListGroupsByLoggerAndLoadsOnDoubleClick();
  void RenameNeverReplacesAFileAndFollowsTheFileInView();
  void AFileThatFailsToLoadLeavesTheViewAlone();
  void ConversionToFahrenheitSavesACopyOnce();
  void WorkbookAndCsvCommandsSaveAndImportTheReadings();
  void EveryShownShortcutIsBoundAndUnique();
  void HelpMenuOpensTheManualOrSaysWhyNot();
  void ViewMenuChoosesTheChannelsAndTheLayout();
};

// Checks the window before any logger or file: the file list is the one pane of those tested that
// is open, commands that need readings or a connection are off, and those that lead to either are
// on.
void MainFrameTest::FreshStartShowsTheFileListAndDisablesLoggerCommands() {
  Window w;
  for (Pane pane : {Pane::Query, Pane::DataList, Pane::SerialTrace, test::SetupPaneOf(Family::Willow),
                    test::SetupPaneOf(Family::Gas)}) {
    QVERIFY(!w.frame->Panes().IsOpen(pane));
  }
  QVERIFY(w.frame->Panes().IsOpen(Pane::FileList));
  for (CommandId id : {CommandId::Property, CommandId::Download, CommandId::Delete, CommandId::Realtime,
                       CommandId::Disconnect, CommandId::Save, CommandId::DataList, CommandId::Query,
                       CommandId::SaveBmp, CommandId::Print, CommandId::CfConversion}) {
    // The message gives the command as a number, because the enumeration has no text to print.
    QVERIFY2(!w.Enabled(id), qPrintable(QString::number(static_cast<int>(id))));
  }
  for (CommandId id : {CommandId::Connect, CommandId::Open, CommandId::Port, CommandId::FileList, CommandId::Options,
                       CommandId::About, CommandId::SerialTrace}) {
    QVERIFY2(w.Enabled(id), qPrintable(QString::number(static_cast<int>(id))));
  }
}

void MainFrameTest::SaveToPdfWritesTheReportUnderTheChosenName() {
  Window w(test::MakeReadings({0, 1}, 100));
  const std::filesystem::path folder = w.folder.Path();
  // The suffix is added unless the name already ends in it, whatever the case: "R.PDF" stays as it
  // is, while "old.pdf.txt" has .pdf in the middle only and becomes "old.pdf.txt.pdf".
  const struct {
    const char* chosen;
    const char* written;
  } names[] = {{"report", "report.pdf"}, {"R.PDF", "R.PDF"}, {"old.pdf.txt", "old.pdf.txt.pdf"}};
  for (const auto& name : names) {
    w.prompts.saveAs = QString::fromStdString((folder / name.chosen).string());
    w.frame->RunCommand(CommandId::SavePdf);
    QVERIFY2(std::filesystem::exists(folder / name.written), name.written);
    QCOMPARE(w.prompts.shown.back(), QStringLiteral("Success!"));
  }
  // Catches a suffix test that minds upper and lower case, which would have written this second
  // name.
  QVERIFY(!std::filesystem::exists(folder / "R.PDF.pdf"));
  // A folder that does not exist: the reason is shown and the readings stay.
  w.prompts.saveAs = QString::fromStdString((folder / "missing" / "report").string());
  w.frame->RunCommand(CommandId::SavePdf);
  QVERIFY2(w.prompts.shown.back().startsWith(QStringLiteral("Error: cannot create ")), qPrintable(w.prompts.shown.back()));
  QCOMPARE(w.state->ReadingCount, 100);
  // Cancelling the dialog writes nothing and shows nothing.
  const qsizetype shown = w.prompts.shown.size();
  // An empty name is how the recording prompts answer a cancelled dialog. The number of messages
  // is taken beforehand, since the earlier saves have left theirs in the list.
  w.prompts.saveAs.clear();
  w.frame->RunCommand(CommandId::SavePdf);
  QCOMPARE(w.prompts.shown.size(), shown);
}

// Readings alone, without a connection, are enough for viewing, saving and printing; Connect stays
// available beside them.
void MainFrameTest::ReadingsWithoutLoggerEnableTheFileCommands() {
  Window w(test::MakeReadings({0, 0}, 50));
  // The conversion depends on this flag besides the readings, and the prepared readings do not set
  // it, so the test does.
  w.state->ConversionAllowed = 1;
  w.frame->UpdateCommandStates();
  for (CommandId id : {CommandId::DataList, CommandId::Query, CommandId::Original, CommandId::Save, CommandId::Print,
                       CommandId::PrintPreview, CommandId::SaveBmp, CommandId::SavePdf, CommandId::SaveExcel,
                       CommandId::Connect, CommandId::CfConversion}) {
    QVERIFY2(w.Enabled(id), qPrintable(QString::number(static_cast<int>(id))));
  }
  QVERIFY(!w.Enabled(CommandId::Disconnect));
  // Sampling live: no query and no unzooming.
  w.state->DeviceState = RunStateRealtime;
  w.frame->UpdateCommandStates();
  QVERIFY(!w.Enabled(CommandId::Query));
  QVERIFY(!w.Enabled(CommandId::Original));
  QVERIFY(w.Enabled(CommandId::DataList));
}

// Follows the status text through a whole visit: not connected, ready, downloading, and not
// connected again.
void MainFrameTest::StatusBarNamesTheLoggerAndWhatItDoes() {
  Window w;
  QCOMPARE(w.frame->Status().LoggerStatus(), QStringLiteral("Not connected"));
  QVERIFY(w.Connect({.deviceType = 103, .identLength = 22, .serial = "DEMO000001"}, 600));
  w.Settle();
  w.frame->UpdateCommandStates();
  QCOMPARE(w.frame->Status().LoggerStatus(), QStringLiteral("Type 103 DEMO000001: Ready"));
  w.frame->RunCommand(CommandId::Download);
  // Read straight after the command, before the virtual clock is run on, so the download is still
  // under way.
  QCOMPARE(w.frame->Status().LoggerStatus(), QStringLiteral("Type 103 DEMO000001: Downloading"));
  // Runs the virtual clock until the download reports its end. The number is a limit on simulated
  // time, so a download that hangs fails the test instead of blocking it.
  QVERIFY(w.clock.RunUntil([&] { return w.frame->Operations().Download().LastEnd().finished; }, 600000));
  w.frame->RunCommand(CommandId::Disconnect);
  QCOMPARE(w.frame->Status().LoggerStatus(), QStringLiteral("Not connected"));

  // Connecting puts a Larch logger in standby; its mode takes the pane after the time.
  QVERIFY(w.Connect({.deviceType = 3, .identLength = 23}));
  QCOMPARE(w.state->LoggerFamily, Family::Larch);
  QCOMPARE(w.frame->Status().PaneText(4), QStringLiteral("STANDBY"));
}

// Trace and setup pane have to be open side by side, and the logger commands must change with the
// connection.
void MainFrameTest::GasLoggerShowsItsSetupPaneBesideTheTrace() {
  Window w;
  // The trace is switched on before connecting, so that it catches the first bytes sent to the
  // logger.
  w.frame->RunCommand(CommandId::SerialTrace);
  QVERIFY(w.frame->Action(CommandId::SerialTrace)->isChecked());
  QVERIFY(w.Connect({.deviceType = 64, .identLength = 22}));
  QCOMPARE(w.state->LoggerFamily, Family::Gas);
  QVERIFY(w.frame->Panes().IsOpen(test::SetupPaneOf(Family::Gas)));
  QCOMPARE(w.frame->Panes().Dock(test::SetupPaneOf(Family::Gas))->windowTitle(), QStringLiteral("Setup (USB Normal)"));
  QVERIFY(w.frame->Panes().IsOpen(Pane::SerialTrace));
  // The identification request is the first traced row: 20 bytes written.
  TraceModel& trace = w.frame->TracePane().Model();
  QVERIFY(trace.rowCount() >= 2);
  // Column 1 holds the direction and column 2 the number of bytes of a traced row.
  QCOMPARE(trace.data(trace.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Write"));
  QCOMPARE(trace.data(trace.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("20"));
  QVERIFY(!w.Enabled(CommandId::Connect));
  QVERIFY(w.Enabled(CommandId::Disconnect));
  // The port cannot be changed while a connection is using it.
  QVERIFY(!w.Enabled(CommandId::Port));
  // Switching the trace off closes its pane; on again starts an empty list.
  w.frame->RunCommand(CommandId::SerialTrace);
  // The command is a switch: the same call closes the pane when it is open and opens it when it is
  // closed.
  QVERIFY(!w.frame->Panes().IsOpen(Pane::SerialTrace));
  w.frame->RunCommand(CommandId::SerialTrace);
  QVERIFY(w.frame->Panes().IsOpen(Pane::SerialTrace));
  QCOMPARE(trace.rowCount(), 0);
}

// The family decides here: the logger is in standby with Property and Download on offer, and still
// Realtime stays off.
void MainFrameTest::InfraredLoggerCannotSampleLive() {
  Window w;
  QVERIFY(w.Connect({.deviceType = 23, .identLength = 22}));
  w.Settle();  // its configuration read goes unanswered; Download waits for it
  QCOMPARE(w.state->LoggerFamily, Family::Juniper);
  // Sets standby by hand, so that a missing run state cannot be the reason why Realtime is
  // disabled.
  w.state->DeviceState = RunStateStandby;
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::Property));
  QVERIFY(w.Enabled(CommandId::Download));
  QVERIFY(!w.Enabled(CommandId::Realtime));
  // Loading a file from the list leaves the connected state.
  w.frame->FileListPane().Activate(QStringLiteral("TV00000001"));
  QVERIFY(!w.frame->GetEngine().Connected());
  QVERIFY(w.Enabled(CommandId::Connect));
}

// Takes one download from the command to the drawn graph: the readings arrive in the state, the
// file appears in the list, and the view has a plot to show.
void MainFrameTest::DownloadFillsTheGraphAndTheFileList() {
  Window w;
  QVERIFY(w.Connect({.deviceType = 103, .identLength = 22, .serial = "DEMO000001"}, 4320));
  w.Settle();  // the configuration read, unanswered here, ends before Download is offered
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::Download));
  w.frame->RunCommand(CommandId::Download);
  // Finished and succeeded are separate flags. Waiting for the first and checking the second
  // afterwards tells a failed download from one that never ended.
  QVERIFY(w.clock.RunUntil([&] { return w.frame->Operations().Download().LastEnd().finished; }, 600000));
  QVERIFY(w.frame->Operations().Download().LastEnd().succeeded);
  QCOMPARE(w.state->ReadingCount, 4320);
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::DataList));
  // The saved file is listed under the logger, and the graph draws its plot.
  QTreeWidgetItem* root = w.frame->FileListPane().Tree()->topLevelItem(0);
  QCOMPARE(root->childCount(), 1);
  QCOMPARE(root->child(0)->text(0), QStringLiteral("DEMO000001"));
  w.frame->View().resize(800, 600);
  // Grabbing paints the view without the window being shown. The plot rectangle is asked for after
  // that, because drawing the graph is what settles it.
  w.frame->View().grab();
  QVERIFY(!w.frame->View().PlotRect().IsEmpty());
}

// Downloads a file, checks that its seal holds, then changes the file on disk and checks that both
// the change and the closing of the file show in the status bar.
void MainFrameTest::TheSealOfTheFileInViewShowsInTheStatusBarAndProperties() {
  Window w;
  // Puts the key into the test's own temporary folder. It has to be set before the download, which
  // seals the file it saves.
  SetSealKeyFolder(w.folder.Path() / "settings");
  QVERIFY(w.Connect({.deviceType = 103, .identLength = 22, .serial = "DEMO000001"}, 100));
  w.Settle();
  w.frame->UpdateCommandStates();
  w.frame->RunCommand(CommandId::Download);
  QVERIFY(w.clock.RunUntil([&] { return w.frame->Operations().Download().LastEnd().finished; }, 600000));
  // The path is taken from the finished download, because the program chooses the file name
  // itself.
  const std::filesystem::path saved = w.frame->Operations().Download().LastEnd().finish.path;
  QCOMPARE(w.frame->Status().SealState(), QStringLiteral("Unchanged since download"));
  {
    // The dialog gets the result of a new seal check and lives in a block of its own, so it is
    // gone before the file is changed.
    const CRecordPropertiesDlg properties(*w.state, w.frame->CheckDocumentSeal(), w.frame.get());
    QCOMPARE(properties.Value(QStringLiteral("Seal")), QStringLiteral("Unchanged since download"));
    // A SHA-256 digest has 32 bytes, written as 64 hexadecimal digits.
    QCOMPARE(properties.Value(QStringLiteral("SHA-256")).size(), 64);
    QCOMPARE(properties.Value(QStringLiteral("Serial number")), QStringLiteral("DEMO000001"));
  }
  // The same file changed on disk and opened again.
  std::string bytes = testing::ReadFile(saved);
  // Flipping one bit changes the byte whatever it was, and leaves the length alone. The file must
  // still open: a broken seal is reported in the status bar and does not keep the readings from
  // being shown.
  bytes[0] ^= 0x01;
  testing::WriteFile(saved, bytes);
  QVERIFY(w.frame->OpenDocument(QString::fromStdString(saved.string())));
  QCOMPARE(w.frame->Status().SealState(), QStringLiteral("Changed after download"));
  // An empty view has no file, so no seal text may be left from the last one.
  w.frame->RunCommand(CommandId::New);
  QVERIFY(w.frame->Status().SealState().isEmpty());
  // The setting outlives this test's window, whose temporary folder goes with it, so it is cleared
  // for the tests that follow.
  SetSealKeyFolder({});
}

// Opening a pane must not close the others. Setup panes are the exception, since one replaces
// another.
void MainFrameTest::PaneCommandsKeepTheReadingPanesOpenAsTabs() {
  Window w(test::MakeReadings({0, 1}, 30));
  w.frame->resize(1920, 1080);
  w.frame->show();
  // Docks and scroll bars get their real sizes when the window is laid out on the screen, so the
  // checks on tabs and columns wait for that.
  QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
  w.frame->RunCommand(CommandId::DataList);
  QVERIFY(w.frame->Panes().IsOpen(Pane::DataList));
  QVERIFY(!w.frame->Panes().IsOpen(Pane::SerialTrace));
  // The file list stays, one tab away.
  QVERIFY(w.frame->Panes().IsOpen(Pane::FileList));
  QVERIFY(w.frame->tabifiedDockWidgets(w.frame->Panes().Dock(Pane::DataList))
              .contains(w.frame->Panes().Dock(Pane::FileList)));
  // Every column of the list is in sight.
  QApplication::processEvents();
  // A scroll bar whose maximum is 0 has nothing to scroll, so the whole width of the table fits.
  QCOMPARE(w.frame->DataListPane().Table()->horizontalScrollBar()->maximum(), 0);
  w.frame->RunCommand(CommandId::SerialTrace);
  w.frame->RunCommand(CommandId::Query);
  w.frame->RunCommand(CommandId::Statistics);
  for (Pane pane : {Pane::Query, Pane::SerialTrace, Pane::DataList, StatisticsPaneId, Pane::FileList}) {
    QVERIFY2(w.frame->Panes().IsOpen(pane), qPrintable(QString::number(static_cast<int>(pane))));
  }
  // Changes the count behind the window's back. The command that follows has to bring the total
  // back in step, from the 31 of the prepared readings to 12 + 1 = 13.
  w.state->ReadingCount = 12;
  w.frame->RunCommand(CommandId::FileList);
  QVERIFY(w.frame->Panes().IsOpen(StatisticsPaneId));
  QCOMPARE(w.state->TotalReadingCount, 13);
  // A logger's setup pane takes the place of another logger's.
  w.frame->ShowPaneFromSession(test::SetupPaneOf(Family::Willow));
  w.frame->ShowPaneFromSession(test::SetupPaneOf(Family::Gas));
  QVERIFY(w.frame->Panes().IsOpen(test::SetupPaneOf(Family::Gas)));
  QVERIFY(!w.frame->Panes().IsOpen(test::SetupPaneOf(Family::Willow)));
  QVERIFY(w.frame->Panes().IsOpen(Pane::DataList));
}

// Fills the list with the largest number of readings there may be, and checks cells near both ends
// to show that rows are neither cut off nor loaded in parts.
void MainFrameTest::DataListTakesEveryReadingAtOnce() {
  Window w(test::MakeReadings({0, 1, 2, 3}, static_cast<int>(MaxReadings)));
  w.frame->RunCommand(CommandId::DataList);
  DataListModel& model = w.frame->DataListPane().Model();
  QCOMPARE(model.rowCount(), static_cast<int>(MaxReadings));
  // Number, date and time take columns 0 to 2, and the channels follow from column 3: with four
  // channels that makes 7. Column 4 is therefore the second channel, the humidity.
  QCOMPARE(model.columnCount(), 7);
  QCOMPARE(model.headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Humi(%RH)"));
  // Rows count from 0 and the readings shown from 1, so row 139999 reads 140000.
  QCOMPARE(model.data(model.index(139999, 0), Qt::DisplayRole).toString(), QStringLiteral("140000"));
  QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("2024-01-01"));
  QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("12:34:56"));
  // A hidden channel keeps its column with empty cells.
  w.state->ChannelShown[1] = 0;
  w.frame->RunCommand(CommandId::DataList);
  QCOMPARE(model.columnCount(), 7);
  QCOMPARE(model.data(model.index(5, 4), Qt::DisplayRole).toString(), QString());
  // The neighbouring channel still has its value, so it is the hidden one that was emptied and not
  // the whole row.
  QVERIFY(!model.data(model.index(5, 3), Qt::DisplayRole).toString().isEmpty());
}

// The list has to follow whatever changes the readings in view: a zoom, a query, or a new way of
// writing the values.
void MainFrameTest::DataListFollowsZoomAndQueryAndShowsExcelCommaValues() {
  Window w(test::MakeReadings({0, 1}, 100));
  w.SaveAs("TV00000001_20240101_1400.trvd");
  w.frame->RunCommand(CommandId::DataList);
  DataListModel& model = w.frame->DataListPane().Model();
  const auto cell = [&](int row, int column) { return model.data(model.index(row, column), Qt::DisplayRole).toString(); };
  // Every row is one reading in view: no row from before, no blank rows.
  const auto showsTheReadingsInView = [&] {
    QCOMPARE(model.rowCount(), w.state->ReadingCount);
    // The first and the last row are enough to notice a list that kept its old start or its old
    // length.
    for (int row : {0, w.state->ReadingCount - 1}) {
      const TimeStamp& stamp = w.state->ReadingTimes[static_cast<std::size_t>(row)];
      QCOMPARE(cell(row, 2), QString::fromStdString(TimeCell(stamp)));
      // The expected text comes from the same cell functions the list is built on, so this
      // compares which reading is shown and not how it is written.
      QCOMPARE(cell(row, 3), QString::fromStdString(ValueCell(w.state->ReadingValues[static_cast<std::size_t>(row)][0],
                                                              w.state->Decimals[0], false)));
    }
  };

  CLoggerView& view = w.frame->View();
  view.resize(800, 600);
  view.grab();
  const render::PlotRect plot = view.PlotRect();
  // Zooms to the stretch from a third to half of the plot's width, about a sixth of the readings.
  // The exact number depends on the pixels, so the test asks for fewer than 100.
  QVERIFY(view.ZoomBetween(plot.left + plot.Width() / 3, plot.left + plot.Width() / 2));
  QVERIFY(w.state->ReadingCount < 100);
  showsTheReadingsInView();

  // Undoes the zoom first, so that the query starts from all 100 readings.
  w.frame->RunCommand(CommandId::Original);
  CDatePickerDlg& query = w.frame->QueryPane();
  query.FromDate()->SetText(QStringLiteral("20240101"));
  query.ToDate()->SetText(QStringLiteral("20240101"));
  query.FromTime()->setTime(QTime(12, 44, 56));
  // The end itself is left out: 12:44:56, 12:45:56 and 12:46:56 remain, three readings.
  query.ToTime()->setTime(QTime(12, 47, 56));
  query.QueryButton()->click();
  QCOMPARE(w.state->ReadingCount, 3);
  showsTheReadingsInView();
  QCOMPARE(cell(0, 2), QStringLiteral("12:44:56"));

  // "Show Excel Comma": the value is drawn, the tab goes with a copy only.
  w.state->ExcelComma = 1;
  // Two decimals are needed for 23.45 to show in full, since the prepared channels have one.
  w.state->Decimals[0] = 2;
  w.state->ReadingValues[1][0] = 23.45f;
  w.frame->RedrawGraph();
  QCOMPARE(cell(1, 3), QStringLiteral("23,45"));
  // A copied row joins its cells with tabs, beginning with the reading's number: row 1 is reading
  // 2, a minute after 12:44:56.
  QVERIFY(model.CopiedText({1}).startsWith(QStringLiteral("2\t2024-01-01\t12:45:56\t23,45\t")));
}

void MainFrameTest::ClosingIsRefusedWhileSampling() {
  Window w(test::MakeReadings({0}, 5));
  w.frame->show();
  // Both the device state and the running flag are set, as they would be together during a live
  // run, and both are taken back before the second attempt.
  w.state->DeviceState = RunStateRealtime;
  w.state->RealtimeRunning = true;
  // close() returns false when the window refuses the event, and the window must then still be
  // visible.
  QVERIFY(!w.frame->close());
  QVERIFY(w.frame->isVisible());
  QCOMPARE(w.prompts.shown.last(),
           QStringLiteral("Tarvin is reading data in realtiem mode, please stop it, and then exit the program."));
  w.state->DeviceState = RunStateStandby;
  w.state->RealtimeRunning = false;
  // With sampling over, the same call goes through, so it was the run that held the window open.
  QVERIFY(w.frame->close());
}

// Gives the pane three windows it cannot use, each with its message. None of them may change the
// readings in view.
void MainFrameTest::QueryPaneChecksItsDates() {
  Window w(test::MakeReadings({0}, 100));
  w.SaveAs("TV00000001_20240101_1400.trvd");
  CDatePickerDlg& query = w.frame->QueryPane();
  const QString refusal = QStringLiteral("Please select date and time first.");
  // A field that still reads "Please select date" counts as no date.
  query.FromDate()->SetText(QStringLiteral("Please select date"));
  query.ToDate()->SetText(QStringLiteral("20240101"));
  query.QueryButton()->click();
  QCOMPARE(w.prompts.shown.size(), 1);
  QCOMPARE(w.prompts.shown.last(), refusal);
  // End before start.
  query.FromDate()->SetText(QStringLiteral("20240102"));
  query.QueryButton()->click();
  QCOMPARE(w.prompts.shown.size(), 2);
  QCOMPARE(w.prompts.shown.last(), refusal);
  // A window after the last reading.
  query.FromDate()->SetText(QStringLiteral("20250101"));
  // The dates are in order here, so the query does run, finds nothing in 2025 and says so with a
  // different message.
  query.ToDate()->SetText(QStringLiteral("20250102"));
  query.QueryButton()->click();
  QCOMPARE(w.prompts.shown.last(), QStringLiteral("No matched logs."));
  // An empty result must not empty the view.
  QCOMPARE(w.state->ReadingCount, 100);
}

void MainFrameTest::QueryKeepsTheChosenWindow() {
  Window w(test::MakeReadings({0}, 100));
  w.SaveAs("TV00000001_20240101_1400.trvd");
  CDatePickerDlg& query = w.frame->QueryPane();
  // Readings are a minute apart from 12:34:56: keep 12:44:56 up to, not including, 12:54:56.
  query.FromDate()->SetText(QStringLiteral("20240101"));
  query.ToDate()->SetText(QStringLiteral("20240101"));
  query.FromTime()->setTime(QTime(12, 44, 56));
  query.ToTime()->setTime(QTime(12, 54, 56));
  query.QueryButton()->click();
  QVERIFY(w.prompts.shown.isEmpty());
  // The ten readings run from 12:44:56 to 12:53:56, and the first of them was the eleventh of the
  // file.
  QCOMPARE(w.state->ReadingCount, 10);
  QCOMPARE(QString::fromLatin1(w.state->ReadingTimes[0].data(), 14), QStringLiteral("20240101124456"));
  // Original(100%) brings the whole file back.
  w.frame->UpdateCommandStates();
  // The query cuts the readings in memory. Original reads the file again, which is why this test
  // saved one at the start.
  w.frame->RunCommand(CommandId::Original);
  QCOMPARE(w.state->ReadingCount, 100);
}

void MainFrameTest::QueryFieldsStartAtTheFileAndTypingAYearKeepsTheDay() {
  Window w(test::MakeReadings({0}, 100));
  w.SaveAs("TV00000001_20240101_1400.trvd");
  // Redrawing lets the query fields take their starting values from the file in view.
  w.frame->RedrawGraph();
  CDatePickerDlg& query = w.frame->QueryPane();
  QCOMPARE(query.FromDate()->Text(), QStringLiteral("20240101"));
  QCOMPARE(query.FromTime()->time(), QTime(12, 34, 56));
  QCOMPARE(query.ToDate()->Text(), QStringLiteral("20240101"));
  // The last of the 100 readings is 99 minutes after 12:34:56, at 14:13:56. As the end of a query
  // is left out, the field has to start one second later to keep it.
  QCOMPARE(query.ToTime()->time(), QTime(14, 13, 57));
  // Left as they start, the fields keep every reading.
  query.QueryButton()->click();
  QVERIFY(w.prompts.shown.isEmpty());
  QCOMPARE(w.state->ReadingCount, 100);

  CDatePickerCombo* field = query.FromDate();
  field->showPopup();
  QCalendarWidget* calendar = field->Calendar();
  QVERIFY(calendar != nullptr);
  // Qt's calendar gives its inner widgets these object names. Clicking the year button brings up a
  // spin box for typing the year.
  QTest::mouseClick(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")), Qt::LeftButton);
  auto* year = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
  QVERIFY(year != nullptr && year->isVisible());
  // Selecting the old year first makes the typed digits replace it instead of being added to it.
  year->selectAll();
  QTest::keyClicks(year, QStringLiteral("2023"));
  QTest::keyClick(year, Qt::Key_Return);
  // Calendar() is null once the popup has closed, so this tells whether Enter was taken as the end
  // of the typing or as a choice of day.
  QVERIFY2(field->Calendar() != nullptr, "Enter after the year closed the calendar");
  QCOMPARE(calendar->yearShown(), 2023);
  calendar->window()->close();
  // Turning to 2023 picks no day, so the field must still hold the date it had.
  QCOMPARE(field->Text(), QStringLiteral("20240101"));

  // Closed untouched, the field asks for a date as before.
  field->showPopup();
  field->Calendar()->window()->close();
  // Here nothing in the calendar was touched before it closed, and the field goes back to its
  // prompt instead of keeping the date.
  QCOMPARE(field->Text(), QStringLiteral("Please select date"));
}

void MainFrameTest::ShowChannelsDialogEditsTheShownFlags() {
  auto two = test::MakeReadings({0, 0}, 10);
  // Two channels are too few for the dialog, and four are enough.
  QVERIFY(!CShowChannelDlg::MayOpen(*two));

  auto state = test::MakeReadings({0, 0, 0, 0}, 10);
  QVERIFY(CShowChannelDlg::MayOpen(*state));
  {
    CShowChannelDlg dialog(*state);
    // The dialog has eight boxes whatever the logger; those past the last channel are disabled and
    // unchecked, so they cannot count as shown.
    for (int c = 4; c < 8; ++c) {
      QVERIFY(!dialog.Box(c)->isEnabled());
      QVERIFY(!dialog.Box(c)->isChecked());
    }
    for (int c = 0; c < 4; ++c) dialog.Box(c)->setChecked(false);
    // Queued before accept(), which opens the message box and waits for it.
    CloseNextModal();  // "The channels cannot be null."
    dialog.accept();
    // Hiding every channel is refused, and the flags must be as they were, not partly cleared.
    for (int c = 0; c < 4; ++c) QCOMPARE(state->ChannelShown[static_cast<std::size_t>(c)], std::uint8_t{1});
  }
  {
    // A new dialog reads the flags afresh, so the boxes cleared in the first one play no part
    // here.
    CShowChannelDlg dialog(*state);
    dialog.Box(1)->setChecked(false);
    dialog.accept();
    QCOMPARE(state->ChannelShown[1], std::uint8_t{0});
    QCOMPARE(state->ChannelShown[0], std::uint8_t{1});
    // The header still lists every channel after the recompute.
    QCOMPARE(state->Statistics.headerChannelCount, 4u);
  }
}

// Groups come from the part of the file name before the underscore, so the folder is filled with
// names of two loggers and one name that has no such part.
void MainFrameTest::FileListGroupsByLoggerAndLoadsOnDoubleClick() {
  Window w(test::MakeReadings({0, 1}, 20));
  w.SaveAs("AA00000002_20240101_1200.trvd");
  w.SaveAs("ZZ00000001_20240102_1200.trvd");
  w.SaveAs("ZZ00000001_20240101_1200.trvd");
  // This name cannot be assigned to a logger and must not be listed; the root has two groups in
  // spite of it.
  std::ofstream(w.folder.Path() / "Logfiles" / "nounderscore.trvd") << "x";
  w.frame->RunCommand(CommandId::FileList);
  QTreeWidget* tree = w.frame->FileListPane().Tree();
  QTreeWidgetItem* root = tree->topLevelItem(0);
  QCOMPARE(root->text(0), QStringLiteral("Files"));
  QCOMPARE(root->childCount(), 2);
  QCOMPARE(root->child(0)->text(0), QStringLiteral("AA00000002"));
  QTreeWidgetItem* group = root->child(1);
  QCOMPARE(group->childCount(), 2);
  // The file of the 1st was saved last and still comes first, so files are listed by name and not
  // by the time of writing.
  QCOMPARE(group->child(0)->text(0), QStringLiteral("ZZ00000001_20240101_1200.trvd"));

  // A wrong count put in on purpose: 20 can come back only if the file is really loaded.
  w.state->ReadingCount = 3;
  w.frame->FileListPane().Activate(QStringLiteral("AA00000002_20240101_1200.trvd"));
  QCOMPARE(w.state->ReadingCount, 20);
  QCOMPARE(w.state->OpenFileTitle, std::string("AA00000002_20240101_1200.trvd"));
}

void MainFrameTest::RenameNeverReplacesAFileAndFollowsTheFileInView() {
  Window w(test::MakeReadings({0, 1}, 20));
  const std::filesystem::path logfiles = w.folder.Path() / "Logfiles";
  w.SaveAs("BB00000002_20240101_1200.trvd");
  // The two files must differ in length, so that one replacing the other would show: the first
  // holds 20 readings and the second 10. The second is saved last and so becomes the file in view.
  w.state->ReadingCount = 10;
  w.SaveAs("AA00000001_20240101_1200.trvd");
  // Asks the disk at each call, so the later checks see the files as they are then.
  const auto size = [&](const char* name) { return std::filesystem::file_size(logfiles / name); };
  const std::uintmax_t shorter = size("AA00000001_20240101_1200.trvd");
  const std::uintmax_t longer = size("BB00000002_20240101_1200.trvd");
  QVERIFY(shorter < longer);

  CFileListPane& files = w.frame->FileListPane();
  const Result<void> refused = files.RenameFile(QStringLiteral("AA00000001_20240101_1200.trvd"),
                                                QStringLiteral("BB00000002_20240101_1200.trvd"));
  QCOMPARE(refused.error(), std::string("A file named BB00000002_20240101_1200.trvd already exists."));
  // Both sizes are compared, since a rename that is refused must leave the source as well as the
  // target in place.
  QCOMPARE(size("AA00000001_20240101_1200.trvd"), shorter);
  QCOMPARE(size("BB00000002_20240101_1200.trvd"), longer);

  // The file in view moves with its new name: Original reloads it from there.
  const Result<void> renamed = files.RenameFile(QStringLiteral("AA00000001_20240101_1200.trvd"),
                                                QStringLiteral("CC00000003_20240101_1200.trvd"));
  QVERIFY(renamed.ok());
  QCOMPARE(w.state->OpenFileTitle, std::string("CC00000003_20240101_1200.trvd"));
  // The file holds 10 readings, so Original can bring back 10 only by finding it under its new
  // name. With the old path it would fail and show a message.
  w.state->ReadingCount = 4;
  w.frame->RunCommand(CommandId::Original);
  QVERIFY(w.prompts.shown.isEmpty());
  QCOMPARE(w.state->ReadingCount, 10);
  QVERIFY(w.frame->windowTitle().startsWith(QStringLiteral("CC00000003_20240101_1200.trvd")));
}

// A load has to be finished before it may touch the state. The bad file is tried through both ways
// of opening it, and the earlier readings, title and path must survive.
void MainFrameTest::AFileThatFailsToLoadLeavesTheViewAlone() {
  Window w(test::MakeReadings({0, 1}, 20));
  w.SaveAs("TV00000001_20240101_1400.trvd");
  const std::filesystem::path bad = w.folder.Path() / "Logfiles" / "TV00000009_20240101_1400.trvd";
  std::ofstream(bad) << "not a record file";
  QVERIFY(!w.frame->OpenDocument(QString::fromStdString(bad.string())));
  QVERIFY(!w.frame->LoadFromFileList(QStringLiteral("TV00000009_20240101_1400.trvd")));
  // One message for each attempt.
  QCOMPARE(w.prompts.shown.size(), 2);
  QCOMPARE(w.state->ReadingCount, 20);
  QCOMPARE(w.state->OpenFileTitle, std::string("TV00000001_20240101_1400.trvd"));
  // Works only if the path in the state still leads to the good file.
  w.frame->RunCommand(CommandId::Original);
  QCOMPARE(w.state->ReadingCount, 20);
}

void MainFrameTest::ConversionToFahrenheitSavesACopyOnce() {
  Window w(test::MakeReadings({0, 0}, 20));
  w.SaveAs("TV00000001_20240101_1400.trvd");
  w.state->ConversionAllowed = 1;
  // Kept before the conversion, which overwrites the values in place. A reading of 30 has to
  // become 32 + 1.8 * 30 = 86.
  const float celsius = w.state->ReadingValues[3][1];
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::CfConversion));
  w.frame->RunCommand(CommandId::CfConversion);
  QCOMPARE(w.state->ChannelKinds[0], std::uint8_t{KindFahrenheit});
  QCOMPARE(w.state->ReadingValues[3][1], 32.0f + 1.8f * celsius);
  // The literal is split because F is a hexadecimal digit: written together, it would be read as
  // part of the escape before it.
  QCOMPARE(w.state->UnitText[1], std::string("\xA1\xE3" "F"));
  QVERIFY(w.prompts.shown.isEmpty());
  // The converted copy is saved beside the original.
  bool copyListed = false;
  for (const auto& entry : std::filesystem::directory_iterator(w.folder.Path() / "Logfiles")) {
    // The conversion marks its copy with this ending. The rest of the name is left open, so the
    // test looks through the folder for it.
    copyListed |= entry.path().filename().string().ends_with("_C.trvd");
  }
  QVERIFY(copyListed);
  w.frame->UpdateCommandStates();
  // The readings are in Fahrenheit now, and converting them a second time would spoil the values.
  QVERIFY(!w.Enabled(CommandId::CfConversion));
}

// Saves the readings as a workbook and as text, then imports the workbook into a connected window,
// so that writing and reading are checked against each other.
void MainFrameTest::WorkbookAndCsvCommandsSaveAndImportTheReadings() {
  Window w(test::MakeReadings({0, 1}, 30));
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::SaveCsv));
  QVERIFY(!w.Enabled(CommandId::DataImport));  // needs a logger in view
  // The name has no suffix; each command adds its own, so one answer serves both.
  const QString chosen = QString::fromStdString((w.folder.Path() / "logs").string());
  w.prompts.saveAs = chosen;
  w.frame->RunCommand(CommandId::SaveExcel);
  w.frame->RunCommand(CommandId::SaveCsv);
  QCOMPARE(w.prompts.shown, QStringList({QStringLiteral("Save logs to %1.xlsx successfully!").arg(chosen),
                                         QStringLiteral("Save logs to %1.csv successfully!").arg(chosen)}));
  // More than 600 bytes, which is 20 for each of the 30 readings: the file must hold rows and not
  // just a heading.
  QVERIFY(std::filesystem::file_size((w.folder.Path() / "logs.csv")) > 30 * 20);

  QVERIFY(w.Connect({.deviceType = 103, .identLength = 22, .serial = "DEMO000001"}));
  QVERIFY(w.Enabled(CommandId::DataImport));
  // Clears the two messages of saving, so that the whole list can be compared with the one from
  // the import.
  w.prompts.shown.clear();
  w.prompts.openFile = chosen + QStringLiteral(".xlsx");
  w.frame->RunCommand(CommandId::DataImport);
  QCOMPARE(w.prompts.shown, QStringList({QStringLiteral("导入成功\nSaved as %1.")
                                             .arg(QString::fromStdString(w.state->OpenFilePath))}));
  QCOMPARE(w.state->ReadingCount, 30);
  // The import is stored as a record file in the Logfiles folder and becomes the file in view,
  // apart from the workbook it came from.
  QVERIFY(w.state->OpenFilePath.find("Logfiles") != std::string::npos);
  QVERIFY(std::filesystem::exists(w.state->OpenFilePath));

  // A workbook that is not one: one message, and the readings stay.
  w.prompts.shown.clear();
  // The text file saved above serves as a file that exists but is no workbook.
  w.prompts.openFile = chosen + QStringLiteral(".csv");
  w.frame->RunCommand(CommandId::DataImport);
  QCOMPARE(w.prompts.shown.size(), 1);
  QVERIFY(w.prompts.shown.front().contains(QStringLiteral("is not an Excel workbook")));
  QCOMPARE(w.state->ReadingCount, 30);
}

// Goes through the command table, so a new entry is covered without a change here. It checks three
// things: a key shown is the key bound, no key is bound twice, and no letter is repeated within
// one menu or among the menu titles.
void MainFrameTest::EveryShownShortcutIsBoundAndUnique() {
  Window w(test::MakeReadings({0, 0}, 20));
  // Gives the letter after the first ampersand in upper case, A for "About Tarvin(&A)...", or a
  // null character when there is none or it stands last.
  const auto mnemonic = [](const QString& text) {
    const qsizetype at = text.indexOf('&');
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toUpper() : QChar();
  };
  QSet<QString> keys;
  // Letters are kept by menu, because two menus may use the same one: they are never open
  // together.
  std::map<MenuId, QSet<QChar>> mnemonics;
  for (const CommandEntry& entry : Commands()) {
    const QAction* action = w.frame->Action(entry.id);
    // The text after the tab is the key the menu shows, F1 in "&Manual\tF1". Without a tab it is
    // empty and there is nothing to compare.
    const QString shown = action->text().section('\t', 1);
    if (!shown.isEmpty()) QCOMPARE(action->shortcut().toString(), shown);
    const QString key = action->shortcut().toString();
    if (!key.isEmpty()) {
      QVERIFY2(!keys.contains(key), qPrintable(key + " is bound twice"));
      keys.insert(key);
    }
    const QChar letter = mnemonic(action->text());
    // Commands outside the menus leave here, after their keys have been checked, since a key works
    // without a menu entry.
    if (entry.menu == MenuId::None || letter.isNull()) continue;
    QVERIFY2(!mnemonics[entry.menu].contains(letter), qPrintable(action->text() + " repeats a mnemonic"));
    mnemonics[entry.menu].insert(letter);
  }
  QSet<QChar> titles;
  for (MenuId menu : {MenuId::File, MenuId::Comm, MenuId::Data, MenuId::View, MenuId::Operation,
                      MenuId::Options, MenuId::About}) {
    const QChar letter = mnemonic(QString::fromLatin1(MenuTitle(menu)));
    QVERIFY2(!titles.contains(letter), MenuTitle(menu));
    titles.insert(letter);
  }

  // A key shown in a menu runs its command.
  w.SaveAs("TV00000001_20240101_1400.trvd");
  // A disabled action does not answer its shortcut, so the conversion has to be allowed before the
  // key is pressed.
  w.state->ConversionAllowed = 1;
  w.frame->UpdateCommandStates();
  w.frame->show();
  // Qt delivers shortcuts to the active window, so the key press has to wait for it.
  QVERIFY(QTest::qWaitForWindowActive(w.frame.get()));
  QTest::keyClick(w.frame.get(), Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(w.state->ChannelKinds[0], std::uint8_t{KindFahrenheit});
}

void MainFrameTest::HelpMenuOpensTheManualOrSaysWhyNot() {
  Window w;
  QStringList items;
  // Finds the menu by its title in the menu bar, then lists its entries in the order they are
  // shown.
  for (QAction* popup : w.frame->menuBar()->actions()) {
    if (popup->text() != QString::fromLatin1(MenuTitle(MenuId::About))) continue;
    for (const QAction* item : popup->menu()->actions()) items << item->text();
  }
  QCOMPARE(items, QStringList({QStringLiteral("&Manual\tF1"), QStringLiteral("About Tarvin(&A)...")}));

  w.frame->RunCommand(CommandId::Help);
  // The manual goes through the recorded prompts, so the test sees which file would be opened
  // without starting a program.
  QCOMPARE(w.prompts.opened.size(), 1);
  const QString manual = w.prompts.opened.front();
  QVERIFY2(manual.endsWith(QStringLiteral("index.html")), qPrintable(manual));
  QVERIFY(w.prompts.shown.isEmpty());
  // No program took it: the message names the file.
  w.prompts.openSucceeds = false;
  w.frame->RunCommand(CommandId::Help);
  QCOMPARE(w.prompts.shown.size(), 1);
  QVERIFY2(w.prompts.shown.front().contains(manual), qPrintable(w.prompts.shown.front()));

  // About names the version and links nowhere.
  QStringList texts;
  // The recorder passes the dialog to this function instead of showing it. It collects the labels
  // and then closes the dialog, whose result the command is waiting for.
  w.prompts.fill = [&texts](QDialog& dialog) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    dialog.accept();
  };
  w.frame->RunCommand(CommandId::About);
  QVERIFY2(texts.join('\n').contains(QStringLiteral("Tarvin Version 1.4.0")), qPrintable(texts.join('\n')));
  // Searches the text of every label, not just the one with the version.
  QVERIFY2(!texts.join('\n').contains(QStringLiteral("example")), qPrintable(texts.join('\n')));
}

// Switches layout and dew point through the menu and reads the outcome from the display mode and
// the channel count.
void MainFrameTest::ViewMenuChoosesTheChannelsAndTheLayout() {
  Window w;
  auto readings = test::MakeReadings({0, 1, 7}, 40, true);
  // The flags are set in the window's own state; the prepared readings serve to write the file and
  // are not the ones in view.
  w.state->ShowDewPoint = 1;
  w.state->ShowTHCombined = 1;
  QVERIFY(RecordFileWriter(*readings, w.folder.Path() / "Logfiles" / "TH00000001_20240101_1400.trvd"));
  QVERIFY(w.frame->LoadFromFileList(QStringLiteral("TH00000001_20240101_1400.trvd")));
  w.frame->UpdateCommandStates();
  QCOMPARE(w.state->Statistics.displayMode, std::int32_t{ThCombined});
  QVERIFY(w.frame->Action(CommandId::CombinedLayout)->isChecked());
  QVERIFY(!w.Enabled(CommandId::ShowChannels));  // three channels: nothing to choose
  // The command switches between the two layouts, and its check mark has to follow.
  w.frame->RunCommand(CommandId::CombinedLayout);
  QCOMPARE(w.state->Statistics.displayMode, std::int32_t{SplitBands});
  QVERIFY(!w.frame->Action(CommandId::CombinedLayout)->isChecked());
  // The dew point leaves and comes back, without reopening the file.
  w.frame->RunCommand(CommandId::ShowDewPoint);
  QCOMPARE(w.state->ChannelCount, 2u);
  // The combined layout is not on offer for the two channels that are left.
  QVERIFY(!w.Enabled(CommandId::CombinedLayout));
  w.frame->RunCommand(CommandId::ShowDewPoint);
  QCOMPARE(w.state->ChannelCount, 3u);
  // One more switch leads to the combined layout, so the dew point came back in split bands, the
  // layout chosen before it left.
  w.frame->RunCommand(CommandId::CombinedLayout);
  QCOMPARE(w.state->Statistics.displayMode, std::int32_t{ThCombined});

  // Four channels and more: Show Channels from the menu as from the graph.
  Window four(test::MakeReadings({0, 0, 0, 0}, 20));
  four.frame->UpdateCommandStates();
  QVERIFY(four.Enabled(CommandId::ShowChannels));
  bool shown = false;
  // Notes the title and closes the dialog without applying anything. If the command opened no
  // dialog, the flag would stay false.
  four.prompts.fill = [&shown](QDialog& dialog) {
    shown = dialog.windowTitle() == QStringLiteral("Show Channels");
    dialog.reject();
  };
  four.frame->RunCommand(CommandId::ShowChannels);
  QVERIFY(shown);
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
