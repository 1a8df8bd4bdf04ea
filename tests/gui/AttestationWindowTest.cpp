// What people put their name to in the window: an excursion acknowledged
// from the Statistics pane, a report signed in Save To PDF, and the File
// List's renames and deletes, each kept in the audit trail.
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "GuiTestSupport.h"
#include "SimWindow.h"
#include "core/archive/Archive.h"
#include "core/archive/AuditTrail.h"
#include "core/archive/RecordAttestations.h"
#include "core/crypto/SealingKey.h"
#include "core/records/RecordFileWriter.h"
#include "core/records/RecordSeal.h"
#include "core/view/ZoomToReadings.h"
#include "gui/dialogs/CSavePdfDlg.h"
#include "gui/records/CFileListPane.h"
#include "gui/records/CRecordPropertiesDlg.h"
#include "gui/view/CAcknowledgeDlg.h"
#include "gui/view/CStatisticsPane.h"
#include "support/CommandOutput.h"
#include "support/ShellQuoted.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// Shared by the window that writes the record and the tests that rename it, which address it by
// this name alone.
const std::string RecordName = "TV00000001_20240101_1200.trvd";

// Temperature above the high limit of 8 from the fourth reading to the
// seventh, and again from the eighteenth to the last.
std::unique_ptr<LoggerState> ReadingsWithExcursions() {
  // With indexes from 0, readings 3 to 5 and 17 to 19 are at 9.0, above the limit of 8, and the
  // rest at 5.0, within 2 to 8. Reading 6 is back within the limits and ends the first excursion;
  // nothing follows reading 19 to end the second.
  auto readings = test::MakeReadings({0, 1}, 20);
  for (int i = 0; i < readings->ReadingCount; ++i) {
    readings->ReadingValues[static_cast<std::size_t>(i)][0] = (i >= 3 && i <= 5) || i >= 17 ? 9.0f : 5.0f;
  }
  // Copies the ten characters of the serial number without a terminating zero.
  std::copy_n("TV00000001", 10, readings->SerialNumber.begin());
  readings->FileMetadata = RecordMetadata{};
  readings->FileMetadata->limits[0] = ChannelLimits{2, 8};
  return readings;
}

// Gives empty text for a cell that has no item, which is also how the tests recognise an excursion
// nobody has acknowledged.
QString Cell(QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item == nullptr ? QString() : item->text();
}

// The entries of one action in the audit trail, read from the archive on disk at each call and not
// from anything the window holds. An archive that cannot be opened or queried gives an empty list,
// just as one without such entries does.
std::vector<AuditEntry> Trail(const LoggerState& state, const std::string& action) {
  Result<Archive> archive = Archive::Open(Archive::PathIn(state.DataFolder));
  if (!archive) return {};
  AuditFilter filter;
  filter.action = action;
  Result<std::vector<AuditEntry>> entries = AuditEntries(archive->Database(), filter);
  return entries ? entries.value() : std::vector<AuditEntry>{};
}

// The trail names a record by the SHA-256 of its file, and this gives the value to compare with.
// It reads the file as it is now, so it must be called before the file is renamed or deleted; a
// failed check gives an empty string.
std::string Sha256Of(const std::filesystem::path& file) {
  const Result<SealCheck> check = CheckRecordFileSeal(file, std::nullopt);
  return check ? check->sha256 : std::string();
}

// The window with the record file of ReadingsWithExcursions() in view, its
// installation key in the test's folder.
struct RecordWindow : test::SimWindow {
  RecordWindow() {
    // Comes before the record is written, so that a key needed from then on is looked for in the
    // test's folder. The setting outlasts this object, so the destructor clears it.
    SetSealKeyFolder(folder.Path() / "settings");
    QVERIFY(RecordFileWriter(*ReadingsWithExcursions(), record));
    QVERIFY(frame->LoadFromFileList(QString::fromStdString(RecordName)));
    frame->RunCommand(CommandId::Statistics);
  }
  // Runs before the base class is destroyed, so the key folder is no longer in use when the
  // temporary folder goes.
  ~RecordWindow() { SetSealKeyFolder({}); }

  CStatisticsPane& Pane() { return frame->StatisticsPane(); }

  // Selects the excursion in `row` and acknowledges it with `comment`.
  void Acknowledge(int row, const QString& comment) {
    // Selecting the row is what can enable the button; if it stays disabled, click() does nothing
    // and the dialog never opens.
    Pane().Excursions()->selectRow(row);
    // Called with the dialog in place of a person at the screen. It takes the comment by copy
    // because the function stays in prompts after this method returns. The dialog is accepted only
    // if OK is enabled, so a comment it refuses ends as a cancel and leaves no entry.
    prompts.fill = [comment](QDialog& dialog) {
      auto& ack = dynamic_cast<CAcknowledgeDlg&>(dialog);
      ack.CommentEdit()->setPlainText(comment);
      if (ack.OkButton()->isEnabled()) ack.accept();
      else ack.reject();
    };
    Pane().AcknowledgeButton()->click();
  }

  // The folder belongs to the base class and so exists before this member is set. The file lies in
  // Logfiles because the constructor loads it by name through the File List.
  const std::filesystem::path record = folder.Path() / "Logfiles" / RecordName;
};

}  // namespace

class AttestationWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Keeps the windows' settings in a temporary folder, apart from those of whoever runs the test.
  void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(profile_.Path().string())); }
  void AnExcursionIsAcknowledgedFromTheStatisticsPane();
  void AnAcknowledgementIsRefusedWhenItCannotBeTiedToTheRecord();
  void SaveToPdfSignsTheReportAsTheCommandLineDoes();
  void FileListRenamesAndDeletesAreKeptInTheTrail();

 private:
  test::TempFolder profile_;
};

// Follows one acknowledgement from the button through the dialog to the audit trail, back into the
// pane, and once more after the record is opened again.
void AttestationWindowTest::AnExcursionIsAcknowledgedFromTheStatisticsPane() {
  RecordWindow w;
  QTableWidget* excursions = w.Pane().Excursions();
  QCOMPARE(excursions->rowCount(), 2);
  QVERIFY(!w.Pane().AcknowledgeButton()->isEnabled());  // nothing selected
  excursions->selectRow(1);
  QVERIFY(!w.Pane().AcknowledgeButton()->isEnabled());  // reaches the last reading
  excursions->selectRow(0);
  QVERIFY(w.Pane().AcknowledgeButton()->isEnabled());

  // The comment is required: OK stays off while it is blank.
  bool blankRefused = false;
  // Tries an empty comment, one of white space only and one letter, and ANDs the results, so
  // blankRefused ends true only if OK was off, off and then on. Rejecting at the end means that
  // nothing may be recorded yet.
  w.prompts.fill = [&blankRefused](QDialog& dialog) {
    auto& ack = dynamic_cast<CAcknowledgeDlg&>(dialog);
    blankRefused = !ack.OkButton()->isEnabled();
    ack.CommentEdit()->setPlainText(QStringLiteral("  \n\t "));
    blankRefused = blankRefused && !ack.OkButton()->isEnabled();
    ack.CommentEdit()->setPlainText(QStringLiteral("x"));
    blankRefused = blankRefused && ack.OkButton()->isEnabled();
    ack.reject();
  };
  w.Pane().AcknowledgeButton()->click();
  QVERIFY(blankRefused);
  QVERIFY(Trail(*w.state, "acknowledge").empty());

  // The spaces around the comment are there to show that it is trimmed before it is stored.
  w.Acknowledge(0, QStringLiteral("  Door left open; stock checked, kept  "));
  QVERIFY2(w.prompts.shown.isEmpty(), qPrintable(w.prompts.shown.join('\n')));
  const std::vector<AuditEntry> entries = Trail(*w.state, "acknowledge");
  QCOMPARE(entries.size(), std::size_t{1});
  // The entry is tied to the contents of the file, not to its name or path.
  QCOMPARE(entries[0].record, Sha256Of(w.record));
  QCOMPARE(entries[0].serial, std::string("TV00000001"));
  const nlohmann::json details = nlohmann::json::parse(entries[0].details);
  QCOMPARE(details["comment"].get<std::string>(), std::string("Door left open; stock checked, kept"));
  // Excursions are numbered from 1 in the trail, so row 0 of the table is stored as 1.
  QCOMPARE(details["excursion"].get<int>(), 1);
  // The readings are a minute apart from 12:34:56, so reading 3, the first above the limit, falls
  // at 12:37:56.
  QCOMPARE(details["start"].get<std::string>(), std::string("20240101123756"));

  // The pane shows who, when and what, and keeps the excursion selected.
  QCOMPARE(Cell(excursions, 0, 1), QString::fromStdString(entries[0].user));
  // The time is that of the test run, so only the century of its year can be compared.
  QVERIFY(Cell(excursions, 0, 2).startsWith(QStringLiteral("20")));
  QCOMPARE(Cell(excursions, 0, 3), QStringLiteral("Door left open; stock checked, kept"));
  QVERIFY(Cell(excursions, 1, 1).isEmpty());
  // Refilling the table after the acknowledgement must not lose the selection.
  QCOMPARE(excursions->selectedItems().front()->row(), 0);

  // Opened again, the record still shows it.
  QVERIFY(w.frame->OpenDocument(QString::fromStdString(w.record.string())));
  // The pane was filled anew for the opened document, so this text comes from the trail and not
  // from the earlier edit.
  QCOMPARE(Cell(w.Pane().Excursions(), 0, 3), QStringLiteral("Door left open; stock checked, kept"));
  w.frame->resize(1366, 768);
  w.frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
  w.Pane().Excursions()->selectRow(0);
  QApplication::processEvents();
  // Pictures are saved only when TARVIN_SCREENSHOTS names a folder; a normal run writes none.
  if (const QByteArray shots = qgetenv("TARVIN_SCREENSHOTS"); !shots.isEmpty()) {
    w.frame->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/statistics-acknowledged-1366x768.png"));
  }
}

void AttestationWindowTest::AnAcknowledgementIsRefusedWhenItCannotBeTiedToTheRecord() {
  {  // The archive cannot be written.
    RecordWindow w;
    // A folder standing at the archive's path keeps a database from being opened or created there.
    std::filesystem::create_directories(Archive::PathIn(w.state->DataFolder));
    w.Acknowledge(0, QStringLiteral("checked"));
    QCOMPARE(w.prompts.shown.size(), 1);
    QVERIFY2(w.prompts.shown[0].startsWith(QStringLiteral("The excursion was not acknowledged.")),
             qPrintable(w.prompts.shown[0]));
    QVERIFY(Cell(w.Pane().Excursions(), 0, 1).isEmpty());
  }
  {  // The file changed on disk since it was opened.
    RecordWindow w;
    auto changed = ReadingsWithExcursions();
    // Raises the humidity of reading 10, which lies outside both excursions. The excursion itself
    // is unchanged, so only the comparison of the file with what was opened can refuse it.
    changed->ReadingValues[10][1] += 1.0f;
    QVERIFY(RecordFileWriter(*changed, w.record));
    w.Acknowledge(0, QStringLiteral("checked"));
    QCOMPARE(w.prompts.shown.size(), 1);
    QVERIFY2(w.prompts.shown[0].contains(QStringLiteral("has changed since it was opened")),
             qPrintable(w.prompts.shown[0]));
    QVERIFY(Trail(*w.state, "acknowledge").empty());
  }
  {  // A zoom that starts inside the excursion shows only its end.
    RecordWindow w;
    // The first excursion covers readings 3 to 5, so a view from 4 has lost its start. The second
    // begins at 17, beyond the end at 15, which leaves one row.
    ZoomToReadings(*w.state, 4, 15);
    // The zoom above changes only the state; the redraw brings the pane up to date with it.
    w.frame->RedrawGraph();
    QCOMPARE(w.Pane().Excursions()->rowCount(), 1);
    w.Acknowledge(0, QStringLiteral("checked"));
    QCOMPARE(w.prompts.shown.size(), 1);
    QVERIFY2(w.prompts.shown[0].contains(QStringLiteral("cut off by the zoom")), qPrintable(w.prompts.shown[0]));
    QVERIFY(Trail(*w.state, "acknowledge").empty());
  }
  {  // Readings that are no saved file cannot be acknowledged at all.
    // The readings are handed straight to the window, so there is no file whose hash an entry
    // could name.
    test::SimWindow w(ReadingsWithExcursions());
    w.frame->RedrawGraph();
    w.frame->RunCommand(CommandId::Statistics);
    w.frame->StatisticsPane().Excursions()->selectRow(0);
    QVERIFY(!w.frame->StatisticsPane().AcknowledgeButton()->isEnabled());
    QVERIFY(w.frame->StatisticsPane().AcknowledgeButton()->toolTip().contains(QStringLiteral("saved record file")));
  }
}

void AttestationWindowTest::SaveToPdfSignsTheReportAsTheCommandLineDoes() {
  RecordWindow w;
  // Acknowledged first, so that the report has an acknowledgement to print beside the signature.
  w.Acknowledge(0, QStringLiteral("checked"));
  // Needs the pdftotext tool on the machine. The final dash sends the text to standard output,
  // where CommandOutput collects it, and the path is quoted because it passes through a shell.
  const auto pdfText = [](const std::filesystem::path& pdf) {
    return testing::CommandOutput("pdftotext -layout " + testing::Quoted(pdf.string()) + " -");
  };
  const std::filesystem::path signedPdf = w.folder.Path() / "signed.pdf";
  // These three are what the prompts answer when Save To PDF asks for the file, the name and the
  // meaning.
  w.prompts.saveAs = QString::fromStdString(signedPdf.string());
  w.prompts.signAs = QStringLiteral("Dr. Ada Park");
  w.prompts.meaning = QStringLiteral("approved");
  w.frame->RunCommand(CommandId::SavePdf);
  // An empty note means that the dialog gave no reason against signing.
  QCOMPARE(w.prompts.signatureNotes.back(), QString());
  QCOMPARE(w.prompts.shown.back(), QStringLiteral("Success!"));
  const std::string text = pdfText(signedPdf);
  QVERIFY2(text.find("Signed by Dr. Ada Park on 20") != std::string::npos, text.c_str());
  QVERIFY2(text.find("meaning: approved") != std::string::npos, text.c_str());
  QVERIFY2(text.find("Acknowledged by") != std::string::npos, text.c_str());
  const std::vector<AuditEntry> signatures = Trail(*w.state, "sign");
  QCOMPARE(signatures.size(), std::size_t{1});
  QCOMPARE(signatures[0].record, Sha256Of(w.record));
  const nlohmann::json details = nlohmann::json::parse(signatures[0].details);
  QCOMPARE(details["name"].get<std::string>(), std::string("Dr. Ada Park"));
  QCOMPARE(details["meaning"].get<std::string>(), std::string("approved"));
  // The entry names the PDF that was signed as well as the record behind it, so one report's
  // signature can be told from another's.
  QCOMPARE(details["report"].get<std::string>(), signedPdf.string());
  {  // File > Properties lists it.
    const Result<RecordAttestations> trail = AttestationsOf(w.state->DataFolder, Sha256Of(w.record));
    QVERIFY(trail.ok());
    // Built directly from the trail just read, which is passed by pointer and therefore kept in
    // this block for as long as the dialog.
    const CRecordPropertiesDlg properties(*w.state, w.frame->CheckDocumentSeal(), w.frame.get(), &trail.value());
    QVERIFY2(properties.Value(QStringLiteral("Signatures")).startsWith(QStringLiteral("Dr. Ada Park, meaning: approved, on 20")),
             qPrintable(properties.Value(QStringLiteral("Signatures"))));
    QCOMPARE(properties.Value(QStringLiteral("Acknowledgements")), QStringLiteral("1"));
  }

  // A later report without a name is not signed, and does not carry the
  // earlier report's signature.
  const std::filesystem::path plainPdf = w.folder.Path() / "plain.pdf";
  w.prompts.saveAs = QString::fromStdString(plainPdf.string());
  // Only the name is cleared. The meaning is still "approved", which shows that a meaning without
  // a name signs nothing.
  w.prompts.signAs.clear();
  w.frame->RunCommand(CommandId::SavePdf);
  QCOMPARE(w.prompts.shown.back(), QStringLiteral("Success!"));
  QVERIFY(pdfText(plainPdf).find("Signed by") == std::string::npos);
  // Still the one entry from the first report.
  QCOMPARE(Trail(*w.state, "sign").size(), std::size_t{1});

  // Readings that are no saved file: the dialog says why they cannot be
  // signed, and a name given all the same saves nothing.
  test::SimWindow unsaved(ReadingsWithExcursions());
  // These readings came from memory, with no record file behind them.
  unsaved.frame->RedrawGraph();
  const std::filesystem::path refusedPdf = unsaved.folder.Path() / "refused.pdf";
  unsaved.prompts.saveAs = QString::fromStdString(refusedPdf.string());
  // Given in spite of the note in the dialog, to show that the command refuses the signature
  // itself and does not rely on the disabled fields. It must then write no PDF either, since an
  // unsigned one could be mistaken for what was asked.
  unsaved.prompts.signAs = QStringLiteral("Ada");
  unsaved.prompts.meaning = QStringLiteral("reviewed");
  unsaved.frame->RunCommand(CommandId::SavePdf);
  QVERIFY(unsaved.prompts.signatureNotes.back().contains(QStringLiteral("saved record file")));
  QVERIFY(unsaved.prompts.shown.back().contains(QStringLiteral("not those of a saved record file")));
  QVERIFY(!std::filesystem::exists(refusedPdf));

  // The dialog itself: the signature's fields under the file name, or why not.
  CSavePdfDlg dialog(nullptr, QStringLiteral("pdf(*.pdf)"), QString::fromStdString(signedPdf.string()), QString());
  // The empty last argument of the constructor is the reason against signing; with none, the
  // fields can be used.
  QVERIFY(dialog.SignAsEdit()->isEnabled());
  QCOMPARE(dialog.MeaningBox()->currentText(), QStringLiteral("reviewed"));
  // Editable, so a meaning outside the offered list can be typed.
  QVERIFY(dialog.MeaningBox()->isEditable());
  dialog.SignAsEdit()->setText(QStringLiteral("  Dr. Ada Park "));
  dialog.MeaningBox()->setCurrentText(QStringLiteral("approved"));
  // The name was typed with spaces at both ends, and SignAs gives it back trimmed.
  QCOMPARE(dialog.SignAs(), QStringLiteral("Dr. Ada Park"));
  QCOMPARE(dialog.Meaning(), QStringLiteral("approved"));
  dialog.resize(900, 560);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QVERIFY(dialog.SignAsEdit()->isVisible());
  test::SaveScreenshot(dialog, QStringLiteral("save-to-pdf-dialog"));
  if (const QByteArray shots = qgetenv("TARVIN_SCREENSHOTS"); !shots.isEmpty()) {
    // The dialog as it opens over the window on a 1366 x 768 screen.
    w.frame->resize(1366, 768);
    w.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.frame.get()));
    // A grab holds one window only, so the dialog's picture is painted onto the frame's, centred:
    // 900 by 560 on 1366 by 768 starts at 233, 104. The painter is a temporary and has finished
    // before the image is saved.
    QImage screen = w.frame->grab().toImage();
    const QImage over = dialog.grab().toImage();
    QPainter(&screen).drawImage((screen.width() - over.width()) / 2, (screen.height() - over.height()) / 2, over);
    screen.save(QString::fromLocal8Bit(shots) + QStringLiteral("/save-to-pdf-1366x768.png"));
  }
  // A reason in the last argument disables the name field and is shown as the note.
  const CSavePdfDlg refused(nullptr, QStringLiteral("pdf(*.pdf)"), QString(), QStringLiteral("Not this one."));
  QVERIFY(!refused.SignAsEdit()->isEnabled());
  QCOMPARE(refused.SignatureNote()->text(), QStringLiteral("Not this one."));
}

void AttestationWindowTest::FileListRenamesAndDeletesAreKeptInTheTrail() {
  RecordWindow w;
  // Taken while the file still exists under its first name; both entries are compared with it
  // after the file is gone.
  const std::string sha256 = Sha256Of(w.record);
  const QString renamed = QStringLiteral("TV00000001_20240101_1300.trvd");
  CFileListPane& files = w.frame->FileListPane();
  // What is not done leaves no entry: a rename onto a name that is taken,
  // a delete of a file that is gone.
  const std::filesystem::path taken = w.record.parent_path() / "TV00000001_20240101_1100.trvd";
  // Occupies the target name, so the first rename must fail and leave the record where it was for
  // the second one.
  QVERIFY(RecordFileWriter(*ReadingsWithExcursions(), taken));
  QVERIFY(!files.RenameFile(QString::fromStdString(RecordName), QString::fromStdString(taken.filename().string())).ok());
  QVERIFY(!files.DeleteFile(QStringLiteral("TV00000001_20240101_0900.trvd")));
  QVERIFY(Trail(*w.state, "rename").empty());
  QVERIFY(Trail(*w.state, "delete-file").empty());

  // The delete uses the new name, so it also depends on the rename having moved the file.
  QVERIFY(files.RenameFile(QString::fromStdString(RecordName), renamed).ok());
  QVERIFY(files.DeleteFile(renamed));

  const std::vector<AuditEntry> renames = Trail(*w.state, "rename");
  QCOMPARE(renames.size(), std::size_t{1});
  QCOMPARE(renames[0].record, sha256);
  const nlohmann::json rename = nlohmann::json::parse(renames[0].details);
  // The File List was given bare names, but the trail keeps full paths for both the old and the
  // new one.
  QCOMPARE(rename["file"].get<std::string>(), w.record.string());
  QCOMPARE(rename["to"].get<std::string>(), (w.record.parent_path() / renamed.toStdString()).string());
  const std::vector<AuditEntry> deletes = Trail(*w.state, "delete-file");
  QCOMPARE(deletes.size(), std::size_t{1});
  // Renaming does not alter the contents, so both entries carry the same hash and can be followed
  // as one record.
  QCOMPARE(deletes[0].record, sha256);
  QCOMPARE(nlohmann::json::parse(deletes[0].details)["file"].get<std::string>(),
           (w.record.parent_path() / renamed.toStdString()).string());
}

// The generated .moc file below is needed because the test class with its Q_OBJECT macro is
// defined in this source file.
QTEST_MAIN(AttestationWindowTest)
#include "AttestationWindowTest.moc"
