// What the window saves and deletes: imports beside downloads, downloads cut
// short or cancelled, the units of user-unit channels, and the questions
// whose Yes destroys data.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimWindow.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordFileWriter.h"
#include "core/session/Host.h"
#include "gui/dialogs/CMsgDlg.h"
#include "gui/frame/ChannelStatusBar.h"
#include "gui/records/CFileListPane.h"
#include "sim/SimAccessories.h"
#include "sim/SimConfig.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// Reads in binary mode, so that two results can be compared byte for byte. A file that cannot be
// opened gives an empty string.
std::string Bytes(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

std::unique_ptr<LoggerState> Load(const std::filesystem::path& file) {
  // Loads into a fresh state, so checks on the result see what is in the file and not what the
  // window still holds. Null means the file did not load.
  auto loaded = std::make_unique<LoggerState>();
  if (!LoadRecordDocument(*loaded, file)) return nullptr;
  return loaded;
}

// The logger answers what the window asks on connecting and hands over
// `count` readings; `cut` may change the download's answer before it goes.
struct Served {
  std::shared_ptr<SimReadings> readings = std::make_shared<SimReadings>();
  std::shared_ptr<SimConfig> config = std::make_shared<SimConfig>();
  std::shared_ptr<SimAccessories> accessories = std::make_shared<SimAccessories>();
};

// A simulated window with a logger that can serve a whole download. Tests call Connect, then
// Download, then read End for the outcome. The responder set in Connect keeps a pointer to this
// object and reads its served data, so a Window has to stay where it was built.
struct Window : test::SimWindow {
  bool Connect(std::uint8_t type, std::size_t count, std::function<void(SimFrames&)> cut = {}) {
    FillDemoReadings(*served.readings, count);
    return SimWindow::Connect({.deviceType = type, .identLength = 22, .serial = "DEMO000001"},
                              [this, cut](SimulatedLogger& logger) {
                                ServeConfiguration(logger, served.config);
                                ServeAccessories(logger, served.accessories);
                                ServeReadings(logger, served.readings, ReadingsModelOf(logger));
                                if (!cut) return;
                                // Set after ServeReadings, because it takes over the request that
                                // ServeReadings would otherwise answer. It runs when the download
                                // is requested, not while connecting, so a cut leaves the
                                // connection itself undisturbed.
                                logger.SetResponder('W', [this, cut](SimulatedLogger& self, const SimRequest& r) {
                                  SimSerial serial{};
                                  // Copies as many characters as the serial array holds, so the
                                  // model's serial must be at least that long.
                                  std::copy_n(self.GetModel().serial.begin(), serial.size(), serial.begin());
                                  // The complete answer is built first and then handed to the cut,
                                  // which may drop frames or have other things happen on the line.
                                  // The result is dereferenced unchecked, so the request has to be
                                  // one the readings can answer.
                                  SimFrames frames = *served.readings->Answer(ReadingsModelOf(self), serial, 'W', r.data);
                                  cut(frames);
                                  return frames;
                                });
                              });
  }
  // Lets the work that follows connecting run out before asking for the command, since a download
  // is refused until then. True means only that the download ended: one cut short returns true as
  // well, so tests also look at saved and complete in End. False means that the command was
  // disabled or the time ran out.
  bool Download() {
    Settle();
    clock.Advance(3000);
    frame->UpdateCommandStates();
    if (!Enabled(CommandId::Download)) return false;
    frame->RunCommand(CommandId::Download);
    return clock.RunUntil([&] { return frame->Operations().Download().LastEnd().finished; }, 600000);
  }
  const DownloadEnd& End() { return frame->Operations().Download().LastEnd(); }
  CMsgDlg* DownloadDialog() {
    for (CMsgDlg* dialog : frame->findChildren<CMsgDlg*>()) {
      // Hidden dialogs can still be children of the frame, so only a visible one counts.
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

  Served served;
};

// Presses Enter in the next modal dialog, as a user hurrying on would.
void PressEnterInNextModal(const QString& shot = {}) {
  // Must be called before the question is asked. The modal dialog blocks its caller, and this zero
  // timer fires inside the dialog's own event loop; queued afterwards, it would never get the
  // chance. With no modal dialog open it does nothing.
  QTimer::singleShot(0, [shot] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    // The picture comes first because the key press closes the dialog.
    if (!shot.isEmpty()) test::SaveScreenshot(*modal, shot);
    QTest::keyClick(modal, Qt::Key_Return);
  });
}

}  // namespace

class RecordSafetyTest : public QObject {
  Q_OBJECT

 private slots:
  void AnImportIsSavedBesideTheDownloadWithTheWorkbooksIdentity();
  void ACutShortDownloadKeepsItsIdentityAndSaysOnceWhatItSaved();
  void CancelStopsTheDownloadAndKeepsWhatArrived();
  void UserUnitsReadAtConnectTravelWithTheReadings();
  void ADownloadWaitsForTheChannelSetupReadOfConnecting();
  void QuestionsWhoseYesDestroysDataAnswerNoToEnter();
  void DeletingTheRecordInViewClosesIt();
};

// Downloads 30 readings, exports them to a workbook, puts a different record in view and imports
// the workbook. The import must take its name from the workbook, get a file of its own, and pick
// up nothing from the record in view.
void RecordSafetyTest::AnImportIsSavedBesideTheDownloadWithTheWorkbooksIdentity() {
  Window w;
  QVERIFY(w.Connect(103, 30));
  QVERIFY(w.Download());
  const std::filesystem::path download = w.End().finish.path;
  const std::string downloaded = Bytes(download);
  const QString book = QString::fromStdString((w.folder.Path() / "export").string());
  w.prompts.saveAs = book;
  w.frame->RunCommand(CommandId::SaveExcel);

  // Another logger's record in view, as when the import was tried.
  const std::unique_ptr<LoggerState> other = test::MakeReadings({0, 0, 17}, 20);
  // Type 21 and the download time below serve as markers: if either turns up in the imported file,
  // it was taken from the record in view.
  other->DeviceTypeCode = 21;
  other->FileMetadata.emplace();
  other->FileMetadata->downloadedAt = "20240308075900";
  other->FileMetadata->deviceType = 21;
  const std::filesystem::path otherFile = w.folder.Path() / "other.trvd";
  QVERIFY(RecordFileWriter(*other, otherFile));
  QVERIFY(LoadRecordDocument(*w.state, otherFile).ok());
  w.frame->RedrawGraph();
  QCOMPARE(w.state->DeviceTypeCode, std::uint16_t{21});
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::DataImport));

  // Drops the messages of the export, so that the comparison below sees the import's message
  // alone.
  w.prompts.shown.clear();
  w.prompts.openFile = book + QStringLiteral(".xlsx");
  w.frame->RunCommand(CommandId::DataImport);
  const std::filesystem::path imported = w.state->OpenFilePath;
  const QString name = QString::fromStdString(imported.filename().string());
  // The workbook leads to the same name as the download, which is taken, so "-2" goes between stem
  // and extension: a download a.trvd gives an import a-2.trvd.
  QCOMPARE(name, QString::fromStdString(download.stem().string() + "-2.trvd"));
  QCOMPARE(w.prompts.shown, QStringList{QStringLiteral("导入成功\nSaved as %1.\nA record named %2 is there already; "
                                                       "the readings were saved as %3.")
                                            .arg(QString::fromStdString(imported.string()),
                                                 QString::fromStdString(download.filename().string()), name)});
  // Shows that the import left the earlier file as it was.
  QVERIFY(Bytes(download) == downloaded);
  const std::unique_ptr<LoggerState> saved = Load(imported);
  QVERIFY(saved != nullptr);
  QCOMPARE(saved->ReadingCount, 30);
  QCOMPARE(saved->DeviceTypeCode, std::uint16_t{0});  // a workbook does not say
  QVERIFY(!saved->FileMetadata || saved->FileMetadata->downloadedAt != "20240308075900");
}

void RecordSafetyTest::ACutShortDownloadKeepsItsIdentityAndSaysOnceWhatItSaved() {
  Window w;
  QVERIFY(w.Connect(103, 3000, [&w](SimFrames& frames) {
    // Three packets are kept, which is the number the dialog text is checked for further down. The
    // 3000 readings make the full answer longer than that.
    frames.resize(3);
    // A long block out of step looks like a configuration block to the family.
    std::vector<std::uint8_t> stray(300, 0xC8);
    stray[14] = 'T';
    w.transport.Inject(stray, 40);
    w.transport.FailPort(200);
  }));
  // Name and model are noted before the download starts, as the stray block arrives during it and
  // could overwrite them in the state.
  const std::string name(w.state->LoggerName.data());
  // The length is bounded by the array, since a text that fills it would have no terminating zero.
  const std::string model(w.state->ModelText.data(), strnlen(w.state->ModelText.data(), w.state->ModelText.size()));
  QVERIFY(!name.empty());
  w.prompts.shown.clear();
  QVERIFY(w.Download());
  QVERIFY(w.End().finish.saved);
  // Saved and complete are separate: a broken download still writes a file with what arrived.
  QVERIFY(!w.End().complete);
  QCOMPARE(QString::fromStdString(w.state->LoggerName.data()), QString::fromStdString(name));
  QCOMPARE(w.state->DeviceTypeCode, std::uint16_t{103});

  // One text, in the download dialog: what was saved, where, what is missing.
  QCOMPARE(w.prompts.shown, QStringList{});
  CMsgDlg* dialog = w.DownloadDialog();
  QVERIFY(dialog != nullptr);
  const QString text = dialog->Text();
  QVERIFY2(text.contains(QStringLiteral("Saved: %1 readings in %2.")
                             .arg(w.state->ReadingCount)
                             .arg(QString::fromStdString(w.End().finish.path.string()))),
           qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("The connection was broken after packet 3 of")), qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("was not received")), qPrintable(text));
  QVERIFY(dialog->ButtonsEnabled());
  test::SaveScreenshot(*dialog, QStringLiteral("download-cut-short"));

  const std::unique_ptr<LoggerState> saved = Load(w.End().finish.path);
  QVERIFY(saved != nullptr);
  // The same identity is checked again in the file, because the state in memory being right does
  // not show that the right values were written.
  QCOMPARE(QString::fromStdString(saved->LoggerName.data()), QString::fromStdString(name));
  QCOMPARE(saved->DeviceTypeCode, std::uint16_t{103});
  QVERIFY(saved->FileMetadata.has_value());
  QCOMPARE(saved->FileMetadata->deviceType, std::uint16_t{103});
  QCOMPARE(QString::fromStdString(saved->FileMetadata->model), QString::fromStdString(model));
}

void RecordSafetyTest::CancelStopsTheDownloadAndKeepsWhatArrived() {
  Window w;
  // The logger sends two packets and then nothing more.
  QVERIFY(w.Connect(103, 3000, [](SimFrames& frames) { frames.resize(2); }));
  w.Settle();
  w.clock.Advance(3000);
  w.frame->UpdateCommandStates();
  // Started by hand instead of through Download, which would run the clock on to the end and leave
  // nothing to cancel.
  w.frame->RunCommand(CommandId::Download);
  w.clock.Advance(200);
  CMsgDlg* dialog = w.DownloadDialog();
  QVERIFY(dialog != nullptr);
  QVERIFY(!dialog->OkButton()->isEnabled());
  QVERIFY(dialog->CancelButton()->isEnabled());
  test::SaveScreenshot(*dialog, QStringLiteral("download-running"));
  // The button has two roles: during the download it cancels, and once the outcome is shown it
  // closes the dialog. The clock does not move between this click and the checks, so the stopping
  // and saving happen within the click.
  dialog->CancelButton()->click();
  QVERIFY(w.End().finished);
  QVERIFY(w.End().finish.saved);
  QVERIFY(!w.End().complete);
  QVERIFY(dialog->isVisible());  // it now shows what was kept
  QVERIFY(dialog->ButtonsEnabled());
  QVERIFY2(dialog->Text().contains(QStringLiteral("The download was cancelled after packet 2 of")),
           qPrintable(dialog->Text()));
  QVERIFY(std::filesystem::exists(w.End().finish.path));
  QVERIFY(w.state->ReadingCount > 0);
  test::SaveScreenshot(*dialog, QStringLiteral("download-cancelled"));
  dialog->CancelButton()->click();
  QVERIFY(!dialog->isVisible());
}

void RecordSafetyTest::UserUnitsReadAtConnectTravelWithTheReadings() {
  Window w;
  QVERIFY(w.Connect(21, 50));
  QVERIFY(w.Download());
  QVERIFY(w.End().finish.saved);
  const std::unique_ptr<LoggerState> saved = Load(w.End().finish.path);
  QVERIFY(saved != nullptr);
  QCOMPARE(saved->ChannelCount, 3u);
  // The units come from the simulated configuration, one per channel. They are expected in the
  // live state and in both unit fields of the saved file.
  const char* units[] = {"mA", "mA", "Hz"};
  for (std::size_t c = 0; c < 3; ++c) {
    QCOMPARE(QString::fromStdString(w.state->UnitText[c]), QString::fromLatin1(units[c]));
    QCOMPARE(QString::fromStdString(saved->UnitText[c]), QString::fromLatin1(units[c]));
    QCOMPARE(QString::fromStdString(saved->UnitLabel[c]), QString::fromLatin1(units[c]));
  }
}

void RecordSafetyTest::ADownloadWaitsForTheChannelSetupReadOfConnecting() {
  Window w;
  FillDemoReadings(*w.served.readings, 50);
  // Does the steps of connecting one at a time, so that the test regains control as soon as the
  // engine reports a connection, while the reads that follow are still going on.
  w.logger = std::make_unique<SimulatedLogger>(SimulatedLogger::Model{.deviceType = 21, .identLength = 22});
  ServeConfiguration(*w.logger, w.served.config);
  ServeAccessories(*w.logger, w.served.accessories);
  ServeReadings(*w.logger, w.served.readings, ReadingsModelOf(*w.logger));
  w.transport.AttachLogger(w.ports.ports.front(), *w.logger);
  w.frame->RunCommand(CommandId::Connect);
  QVERIFY(w.clock.RunUntil([&] { return w.frame->GetEngine().Connected(); }, 20000));
  // The configuration and then the channel setup are read; a download
  // started meanwhile would take their replies for its data.
  int steps = 0;
  // A running reply timer means that an answer is still awaited. The step limit ends the loop
  // should the timer never stop.
  while (w.clock.IsTimerRunning(TimerId::Reply) && ++steps < 10000) {
    w.frame->UpdateCommandStates();
    QVERIFY(!w.Enabled(CommandId::Download));
    // Runs the command although it is disabled: the refusal has to hold in the command itself, not
    // only in the greyed button.
    w.frame->RunCommand(CommandId::Download);
    QVERIFY(!w.frame->Operations().Download().Running());
    w.clock.Advance(1);
  }
  // The unit of the third channel is there, so the channel setup had been read by the time the
  // loop ended, and the download may now go ahead.
  QCOMPARE(QString::fromStdString(w.state->UnitText[2]), QStringLiteral("Hz"));
  QVERIFY(w.Download());
  const std::unique_ptr<LoggerState> saved = Load(w.End().finish.path);
  QVERIFY(saved != nullptr);
  QCOMPARE(QString::fromStdString(saved->UnitText[0]), QStringLiteral("mA"));
}

void RecordSafetyTest::QuestionsWhoseYesDestroysDataAnswerNoToEnter() {
  Prompts shown;
  PressEnterInNextModal(QStringLiteral("question-delete-logs"));
  // Enter presses the default button, so a false result shows that the default is No.
  QVERIFY(!shown.YesNo(nullptr, QStringLiteral("Do you want to Delete all logs from memory?"), QStringLiteral("Delete")));
  PressEnterInNextModal(QStringLiteral("confirm-delete-file"));
  QVERIFY(!shown.Confirm(nullptr, QStringLiteral("Are you sure to delete the log file x_y.trvd?")));
  // The window's own questions from the session: the delete offered after a
  // setup write, and the prompt before the write.
  Window w;
  // Removes the recording prompts, so that the questions below open real modal dialogs for the key
  // press to reach. It has to come before the first question.
  w.frame->SetPrompts(nullptr);
  PressEnterInNextModal();
  QVERIFY(!w.frame->GetEngine().GetHost().AskOkCancel("Do you want to Delete all logs from memory?"));
  PressEnterInNextModal();
  QVERIFY(!w.frame->GetEngine().GetHost().AskYesNo("Do you want to restore factory setting?", "Delete"));
}

void RecordSafetyTest::DeletingTheRecordInViewClosesIt() {
  Window w;
  const std::unique_ptr<LoggerState> readings = test::MakeReadings({0, 1}, 30);
  const std::string name = "TV00000001_20240101_1303.trvd";
  // Written to the folder before the refresh, so that the list can find it by name.
  QVERIFY(RecordFileWriter(*readings, w.folder.Path() / "Logfiles" / name));
  w.frame->FileListPane().Refresh();
  QVERIFY(w.frame->LoadFromFileList(QString::fromStdString(name)));
  QCOMPARE(w.state->ReadingCount, 30);
  w.frame->UpdateCommandStates();
  QVERIFY(w.Enabled(CommandId::Original));

  QVERIFY(w.frame->FileListPane().DeleteFile(QString::fromStdString(name)));
  // With the file gone, its readings and path must leave the state too; otherwise the window would
  // go on showing a record that no longer exists.
  QCOMPARE(w.state->ReadingCount, 0);
  QVERIFY(w.state->OpenFilePath.empty());
  w.frame->UpdateCommandStates();
  QVERIFY(!w.Enabled(CommandId::Original));
  // The deletion is reported in the status bar, naming the file, and no prompt appears for it.
  QVERIFY(w.frame->Status().currentMessage().contains(QString::fromStdString(name)));
  QVERIFY(w.prompts.shown.isEmpty());
}

QTEST_MAIN(RecordSafetyTest)
#include "RecordSafetyTest.moc"
