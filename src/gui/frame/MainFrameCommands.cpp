// The command handlers of the main window.
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "core/archive/HistoryDocument.h"
#include "core/link/PortSource.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordFileWriter.h"
#include "core/records/SaveReadings.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "core/view/TemperatureConversion.h"
#include "gui/dialogs/COptionsDlg.h"
#include "gui/export/BitmapExport.h"
#include "gui/export/GraphPrinting.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/ChannelStatusBar.h"
#include "gui/frame/HelpDocument.h"
#include "gui/link/CDSLCom.h"
#include "gui/link/CSerialTracePane.h"
#include "gui/link/DownloadDumps.h"
#include "gui/records/CFileListPane.h"
#include "gui/records/CRecordPropertiesDlg.h"
#include "gui/view/CDataListPane.h"
#include "gui/view/CLimitsDlg.h"
#include "gui/view/CLoggerView.h"
#include "gui/view/CShowChannelDlg.h"

namespace tarvin::gui {
namespace {

const QString RecordFilter = QStringLiteral("Tarvin Files (*.trvd)");

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Tests the command's condition again at the moment of running, so a request made while it does
// not hold, or for an unknown id, does nothing. The states are updated afterwards because the
// handler may have changed what those conditions read.
void CMainFrame::RunCommand(CommandId id) {
  const CommandEntry* entry = FindCommand(id);
  if (entry == nullptr || !entry->enabled(state_, GetEngine())) return;
  entry->run(*this);
  UpdateCommandStates();
}

void CMainFrame::OnNew() {
  CloseDocument();
  RunPaneCommand(Pane::DataList);
}

// Empties the view without touching a file. The cleared path matters later: OnUnzoom and
// ApplyLayoutOptions take an empty OpenFilePath to mean that there is nothing to reload.
void CMainFrame::CloseDocument() {
  state_.ReadingCount = 0;
  state_.FileMetadata.reset();
  SetOverlays({});
  state_.OpenFilePath.clear();
  state_.OpenFileTitle.clear();
  dataList_->Model().ClearRows();
  RedrawGraph();
}

// A file enters the recent list only once it has loaded. ShowLoadNote comes before RedrawGraph
// because it resets the seal check that the redraw makes again.
bool CMainFrame::OpenDocument(const QString& file) {
  const Result<LoadedRecord> result = LoadRecordDocument(state_, file.toStdString());
  if (!result) {
    ShowMessageDialog(FromStd(result.error()));
    return false;
  }
  AddRecentFile(file);
  ShowLoadNote(result.value());
  RedrawGraph();
  return true;
}

// Builds one document from all archived downloads of a logger. Each step can fail, and each
// failure ends in refuse, which shows the reason and supplies the false result. The document in
// view is not handed to a loader until the archive has given both the downloads and the history.
bool CMainFrame::OpenWholeHistory(const QString& serial) {
  const auto refuse = [this, &serial](const std::string& why) {
    ShowMessageDialog(QStringLiteral("The history of %1 cannot be shown: %2").arg(serial, FromStd(why)));
    return false;
  };
  Result<Archive> archive = Archive::Open(Archive::PathIn(state_.DataFolder));
  if (!archive) return refuse(archive.error());
  DownloadFilter ofLogger;
  ofLogger.serial = serial.toStdString();
  const Result<std::vector<ArchivedDownload>> downloads = archive->Downloads(ofLogger);
  if (!downloads) return refuse(downloads.error());
  // Also guards the call to back() below, which needs at least one element.
  if (downloads->empty()) return refuse("the archive holds no download of it.");
  const Result<LoggerHistory> history = archive->History(ofLogger.serial);
  if (!history) return refuse(history.error());
  // The newest download names the logger and its channels.
  const Result<std::string> loaded = LoadHistoryDocument(state_, history.value(), downloads->back().file);
  if (!loaded) return refuse(loaded.error());
  // The history loader returns only a note, so it is wrapped as a LoadedRecord to share the status
  // bar line and the seal reset with ordinary files.
  ShowLoadNote({.note = loaded.value()});
  RedrawGraph();
  return true;
}

void CMainFrame::OnOpen() {
  const QString file = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(state_.DataFolder),
                                                    RecordFilter);
  if (!file.isEmpty()) OpenDocument(file);
}

void CMainFrame::OnSave() {
  QString file = AskSavePath(RecordFilter, QStringLiteral("trvd"));
  if (file.isEmpty()) return;
  // A name that comes back without the ending gets it here, so "log" is stored as "log.trvd" and
  // the recent list holds the name really written.
  if (!file.endsWith(QStringLiteral(".trvd"))) file += QStringLiteral(".trvd");
  if (!StoreRecordDocument(state_, file.toStdString())) {
    ShowMessage(QStringLiteral("Cannot save %1.").arg(file), MessageIcon::Stop);
    return;
  }
  AddRecentFile(file);
}

// The readings loaded; what was wrong with the file's metadata is worth a
// line in the status bar, not a dialog.
void CMainFrame::ShowLoadNote(const LoadedRecord& loaded) {
  constexpr int NoteMilliseconds = 15000;
  // An empty note leaves the status bar as it is; another stays for 15 seconds.
  if (!loaded.note.empty()) Status().showMessage(FromStd(loaded.note), NoteMilliseconds);
  // The file may have changed since its seal was last shown: the redraw that follows checks it again.
  sealCheckedFile_.clear();
}

void CMainFrame::OnRecordProperties() {
  // The seal is checked once and its result serves both the dialog and the trail. The trail is
  // passed by address, so it has to live until exec returns.
  const std::optional<SealCheck> seal = CheckDocumentSeal();
  const RecordAttestations trail = AttestationsOfSeal(seal);
  CRecordPropertiesDlg dialog(state_, seal, this, &trail);
  dialog.exec();
}

// RecordFileReader is given no path and works from the state, so the new path and title are set
// before the call and put back if it fails. Otherwise a failed load would leave the old readings
// under the new file's name. With DataFolder "/data/" and "7_a.trvd" the path is
// "/data/Logfiles/7_a.trvd".
bool CMainFrame::LoadFromFileList(const QString& fileName) {
  const std::string previousPath = state_.OpenFilePath;
  const std::string previousTitle = state_.OpenFileTitle;
  state_.OpenFileTitle = fileName.toStdString();
  state_.OpenFilePath = state_.DataFolder + "Logfiles/" + state_.OpenFileTitle;
  const Result<LoadedRecord> result = RecordFileReader(state_, false);
  if (!result) {
    state_.OpenFilePath = previousPath;
    state_.OpenFileTitle = previousTitle;
    ShowMessageDialog(FromStd(result.error()));
    return false;
  }
  ShowLoadNote(result.value());
  RedrawGraph();
  return true;
}

// Reads the file named in the state again, then redraws. The result tells ApplyLayoutOptions
// whether it must still recompute and redraw by itself.
bool CMainFrame::ReloadDocument(bool keepShownFlags) {
  const Result<LoadedRecord> result = RecordFileReader(state_, keepShownFlags);
  if (!result) {
    ShowMessageDialog(FromStd(result.error()));
    return false;
  }
  ShowLoadNote(result.value());
  RedrawGraph();
  return true;
}

// The same reload as OnUnzoom, but without keeping the shown flags.
void CMainFrame::OnOriginal() { ReloadDocument(false); }

void CMainFrame::OnUnzoom() {
  // Readings that never came from a file (a new document) have nothing to reload.
  if (!state_.OpenFilePath.empty()) ReloadDocument(true);
}

void CMainFrame::OnQuery(const QueryMoment& start, const QueryMoment& end) {
  const QueryResult result = QueryReadings(state_, start, end);
  // A query that finds nothing gives a warning, any other failure a stop message. The graph is
  // redrawn in every case.
  if (result.status != QueryStatus::Kept) {
    ShowMessage(FromStd(result.message),
                result.status == QueryStatus::NoMatch ? MessageIcon::Warning : MessageIcon::Stop);
  }
  RedrawGraph();
}

void CMainFrame::OnSaveBitmap() {
  const QString chosen = AskSavePath(QStringLiteral("Microsoft BMP File(*.bmp)"), QStringLiteral("bmp"));
  if (chosen.isEmpty()) return;
  // The name is settled before the export, so the success message shows the file that was written
  // and not the one typed.
  const QString file = BitmapFileName(chosen);
  std::string error;
  if (!ExportGraphBitmap(state_, view_->size(), file, error, view_->Options())) {
    ShowMessage(FromStd(error), MessageIcon::Stop);
    return;
  }
  ShowMessage(QStringLiteral("Save logs to %1 successfully!").arg(file), MessageIcon::Information);
}

void CMainFrame::OnPrint() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Done only after the dialog is accepted, so cancelling leaves panes and trace alone. The trace
  // is switched off along with the panes because its own pane closes too.
  panes_.CloseAll();
  GetEngine().SetTraceEnabled(false);
  if (!PrintGraph(printer, state_, view_->size(), view_->Options())) {
    ShowMessage(QStringLiteral("The printer could not print the graph."), MessageIcon::Stop);
  }
}

void CMainFrame::OnPrintPreview() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintPreviewDialog preview(&printer, this);
  // Size and options are copied before the preview opens and captured by value, so each repaint
  // uses the same layout. The readings are not copied: they are read from state_ each time.
  const QSize client = view_->size();
  const render::GraphOptions options = view_->Options();
  // The preview emits this whenever it needs its pages drawn again, such as after a change of
  // orientation, so the lambda may run several times during exec.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, client, options](QPrinter* target) {
    if (!PrintGraph(*target, state_, client, options)) {
      ShowMessage(QStringLiteral("The printer could not print the graph."), MessageIcon::Stop);
    }
  });
  preview.exec();
}

void CMainFrame::OnPrinterSetup() {
  QPrinter printer(QPrinter::HighResolution);
  QPageSetupDialog(&printer, this).exec();
}

void CMainFrame::OnPort() {
  const std::vector<std::string> ports = ports_.EnumeratePorts();
  // Without ports there is nothing to list, so a message takes the place of the dialog.
  if (ports.empty()) {
    ShowMessageDialog(QString::fromLatin1(NoDevicesText));
    state_.PortChosenByUser = true;
    return;
  }
  CDSLCom dialog(ports, this);
  dialog.exec();
  GetEngine().ChoosePort(dialog.SelectedPort());
}

void CMainFrame::OnRealtime() {
  // Asks only when there are readings in view that came from a titled document; an empty view or
  // untitled readings start sampling at once.
  if (state_.ReadingCount > 0 && !state_.OpenFileTitle.empty() &&
      !Confirm(QStringLiteral("Realtime sampling replaces the readings of %1 in view (the file itself is kept). "
                              "Start sampling?")
                   .arg(QString::fromStdString(state_.OpenFileTitle)))) {
    return;
  }
  Operations().Realtime().Start(GetEngine());
}

void CMainFrame::OnOptions() {
  COptionsDlg dialog(state_, GetEngine().Connected(), this);
  // These two settings are not part of the logger state, so they are copied into the dialog here
  // and back out after it is accepted.
  dialog.EqualTimeLabels()->setChecked(view_->Options().equalTimeLabels);
  dialog.KeepRawBytes()->setChecked(RawDumps().Keeping());
  connect(&dialog, &COptionsDlg::DataFolderChanged, this, [this] { RunPaneCommand(Pane::FileList); });
  // The dialog is given state_ and can change it directly, so the old values are noted first to
  // tell afterwards whether either one changed.
  const std::int32_t dewPoint = state_.ShowDewPoint;
  const std::int32_t combined = state_.ShowTHCombined;
  if (dialog.exec() != QDialog::Accepted) return;
  render::GraphOptions options = view_->Options();
  options.equalTimeLabels = dialog.EqualTimeLabels()->isChecked();
  SetGraphOptions(options);
  SetKeepRawBytes(dialog.KeepRawBytes()->isChecked());
  // These two options go through ApplyLayoutOptions, which reloads the file when there is one and
  // sees to the redraw, hence the early return. Other changes need only new statistics and a
  // redraw.
  if (state_.ShowDewPoint != dewPoint || state_.ShowTHCombined != combined) {
    ApplyLayoutOptions();
    return;
  }
  RecomputeGraphStatistics(state_);
  RedrawGraph();
}

// Loads a second record to draw over the current one. It gets a LoggerState of its own, so neither
// a failed nor a successful load replaces the document in view.
void CMainFrame::OnOverlayFile() {
  const QString file = prompts_->OpenFileName(this, RecordFilter);
  if (file.isEmpty()) return;
  auto overlay = std::make_shared<LoggerState>();
  const Result<LoadedRecord> result = LoadRecordDocument(*overlay, file.toStdString());
  if (!result) {
    ShowMessageDialog(FromStd(result.error()));
    return;
  }
  // Must precede the drawing: the overlay shares the graph with the main document, so its
  // temperatures have to be in the same unit.
  MatchTemperatureUnits(*overlay, state_);
  std::vector<render::GraphOverlay> overlays = view_->Options().overlays;
  overlays.push_back({std::move(overlay), QFileInfo(file).fileName()});
  SetOverlays(std::move(overlays));
}

// Replaces the whole overlay list and leaves the other graph options as they are, since it edits a
// copy of the current ones. Callers that add an overlay therefore pass the old list with the new
// entry appended.
void CMainFrame::SetOverlays(std::vector<render::GraphOverlay> overlays) {
  render::GraphOptions options = view_->Options();
  options.overlays = std::move(overlays);
  view_->SetOptions(options);
  UpdateCommandStates();
}

void CMainFrame::OnAlarmLimits() {
  const QString serial = SerialOf(state_);
  CLimitsDlg dialog(state_, view_->Options().limits, this);
  if (prompts_->Run(dialog) != QDialog::Accepted) return;
  // Going back to the file's own limits removes the profile kept for this serial; otherwise the
  // dialog's limits are stored under it.
  if (dialog.FileLimitsChosen()) {
    limitsProfile_.Forget(serial);
  } else {
    limitsProfile_.Store(serial, dialog.Limits(), state_);
  }
  RedrawGraph();
}

// When there is nothing to convert, no copy is saved. If only the saving fails, the readings in
// view stay converted, so the graph is redrawn either way.
void CMainFrame::OnConversion() {
  if (!ConvertToFahrenheit(state_)) return;
  const Result<std::filesystem::path> saved = SaveConvertedCopy(state_);
  if (!saved) ShowMessageDialog(FromStd(saved.error()));
  fileList_->Refresh();
  RedrawGraph();
}

void CMainFrame::OnSerialTrace() {
  const bool on = !GetEngine().TraceEnabled();
  GetEngine().SetTraceEnabled(on);
  if (on) {
    // Cleared when the trace starts, not when it stops, so the rows of the last trace are kept
    // until the next one begins.
    trace_->Model().Clear();
    panes_.Show(Pane::SerialTrace);
  } else {
    panes_.Close(Pane::SerialTrace);
  }
}

void CMainFrame::OnHelp() {
  const std::filesystem::path document = ChooseHelpDocument(state_.DataFolder, ManualLocations(ProgramFolder()));
  if (document.empty()) {
    // Names the installed location only, although the other candidates were tried as well.
    ShowMessage(QStringLiteral("The manual is not installed: %1 was not found.")
                    .arg(QString::fromStdString(InstalledManual().string())),
                MessageIcon::Warning);
    return;
  }
  const QString file = QString::fromStdString(document.string());
  if (!prompts_->OpenExternally(file)) {
    ShowMessage(QStringLiteral("The manual %1 could not be opened: no program to show it was found.").arg(file),
                MessageIcon::Warning);
  }
}

// Takes a reference to an option kept as a number: 0 becomes 1, and any other value becomes 0.
void CMainFrame::ToggleLayoutOption(std::int32_t& option) {
  option = option != 0 ? 0 : 1;
  ApplyLayoutOptions();
}

void CMainFrame::ApplyLayoutOptions() {
  // A successful reload has already redrawn the graph. Without a file, or when the reload fails,
  // the readings in memory are recomputed instead.
  if (state_.OpenFilePath.empty() || !ReloadDocument(true)) {
    RecomputeGraphStatistics(state_);
    RedrawGraph();
  }
}

void CMainFrame::OnShowChannels() {
  if (!CShowChannelDlg::MayOpen(state_)) return;
  CShowChannelDlg dialog(state_, this);
  // A cancelled dialog causes no redraw.
  if (prompts_->Run(dialog) == QDialog::Accepted) RedrawGraph();
}

}  // namespace tarvin::gui
