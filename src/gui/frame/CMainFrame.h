#pragma once
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "core/archive/Archive.h"
#include "core/archive/RecordAttestations.h"
#include "core/logger/LoggerSession.h"
#include "core/records/QueryReadings.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordSeal.h"
#include "gui/frame/CommandTable.h"
#include "gui/frame/DockingPanes.h"
#include "gui/dialogs/Prompts.h"
#include "gui/view/LimitsProfile.h"
#include "render/GraphOptions.h"

class QAction;
class QMenu;

namespace tarvin {
struct LoggerState;
class Transport;
class PortSource;
class ScsiDeviceSource;
}  // namespace tarvin

namespace tarvin::gui {

class CArchivePane;
class CBirchChannelsDlg;
class CCommProgressDlg;
class CDataListPane;
class CDatePickerDlg;
class CFileListPane;
class CLoggerView;
class CPropertiesPane;
class CSerialTracePane;
class CStatisticsPane;
class ChannelStatusBar;
class DownloadDumps;
class GuiHost;
class WindowSession;

// The single top-level window: menus, toolbar, status bar, the graph and the
// docking panes. It owns the logger session and turns commands into session
// calls; a command is enabled exactly when its rule says.
class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // Without a scheduler the session's timers are QTimers; tests pass a virtual clock.
  CMainFrame(LoggerState& state, Transport& port, PortSource& ports, Scheduler* scheduler = nullptr,
             QWidget* parent = nullptr);
  ~CMainFrame() override;

  LoggerState& State() { return state_; }
  LoggerSession& Logger();
  Engine& GetEngine() { return Logger().GetEngine(); }
  OperationHooks& Operations() { return Logger().Operations(); }
  // Where Connect looks for the mass-storage logger and how it reaches it;
  // the system's SCSI devices over SG_IO unless a test puts in its own.
  void UseMassStorage(ScsiDeviceSource& devices, ScsiLinkFactory makeLink);
  AccessorySession& Accessories() { return Logger().Accessories(); }
  QAction* Action(CommandId id) const;
  void RunCommand(CommandId id);
  void UpdateCommandStates();
  void SetPrompts(Prompts* prompts) { prompts_ = prompts != nullptr ? prompts : &defaultPrompts_; }

  DockingPanes& Panes() { return panes_; }
  CLoggerView& View() { return *view_; }
  CFileListPane& FileListPane() { return *fileList_; }
  CArchivePane& ArchivePane() { return *archive_; }
  CDataListPane& DataListPane() { return *dataList_; }
  CStatisticsPane& StatisticsPane() { return *statistics_; }
  CSerialTracePane& TracePane() { return *trace_; }
  CDatePickerDlg& QueryPane() { return *query_; }
  CBirchChannelsDlg& ChannelsSetupPane() { return *channelsSetup_; }
  CCommProgressDlg& Progress() { return *progress_; }
  ConfigSession& Configuration() { return Logger().Configuration(); }
  // The setup pane of that id; nullptr for other panes.
  CPropertiesPane* SetupPane(Pane pane) const;
  // A configuration block was decoded: the setup pane in view shows it.
  void RefreshSetupPane();
  ChannelStatusBar& Status() { return *status_; }
  // The raw bytes of downloads, kept when the user chose so.
  DownloadDumps& RawDumps();
  void SetKeepRawBytes(bool keep);
  // A download ended: its raw dump is written (from the event loop) when kept.
  void DownloadEnded();
  // A record file was saved: catalogue it in the data folder's archive; a
  // failure is said in the status bar and leaves the file as it is.
  void CatalogueSaved(const std::filesystem::path& file, RecordSource source, bool complete = true);

  // File Open, the command line and dropped files. A file that fails to load
  // leaves the readings in view as they were.
  bool OpenDocument(const QString& file);
  // Loads a file of the Logfiles folder as the file list does.
  bool LoadFromFileList(const QString& fileName);
  // The logger's readings across its archived downloads as one document.
  bool OpenWholeHistory(const QString& serial);
  // The readings changed: redraw, titled with the file name or "Realtime".
  void RedrawGraph(bool realtime = false);
  // Whether the record file in view is as it was sealed, checked against
  // this installation's key; none without a file that reads.
  std::optional<SealCheck> CheckDocumentSeal() const;
  // A pane the session asks for: the setup panes and the file list run the
  // pane command; the serial trace pane is only shown beside the others.
  void ShowPaneFromSession(Pane pane);
  // Shows `pane` in front (and the trace pane when tracing); a setup pane
  // closes those of other loggers, the panes of the readings stay open.
  void RunPaneCommand(Pane pane);

  void ShowMessage(const QString& text, MessageIcon icon);
  bool ShowMessageDialog(const QString& text);
  bool AskYesNo(const QString& text, const QString& title);
  bool Confirm(const QString& text);
  ThreeWayAnswer AskThreeWay(const QString& text, const QString& title, const QString& first,
                             const QString& second);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The command table's handlers run the window's commands.
  friend std::span<const CommandEntry> Commands();

  void BuildCommands();
  void BuildPanes();
  void BuildSetupPanes();
  // The setup panes and the channel setup: those of one logger.
  bool IsLoggerPane(Pane pane) const;
  void ConnectViews();
  void AddRecentFile(const QString& file);
  void RebuildRecentMenu();
  // The graph options, kept in the profile with the recent files.
  void SetGraphOptions(const render::GraphOptions& options);
  void UpdateTitle(bool realtime);
  // A data list in use shows the readings in memory again.
  void RefreshDataList();
  // An open statistics pane shows the readings in view under the limits in force.
  void RefreshStatistics();
  StatisticsOptions StatisticsInForce() const;
  // The Statistics pane's Acknowledge...: the excursion in that row, with the
  // comment the user gives, into the audit trail.
  void OnAcknowledgeExcursion(int row);
  // What the audit trail holds for the record file in view.
  void ReadDocumentTrail();
  // What it holds for the file whose seal was checked; none when it cannot be read.
  RecordAttestations AttestationsOfSeal(const std::optional<SealCheck>& seal) const;

  // Runs a modal accessory dialog on the session.
  template <typename Dialog>
  void RunAccessoryDialog() {
    Dialog dialog(GetEngine(), Accessories(), *prompts_, this);
    dialog.exec();
  }
  void OnNew();
  void OnOpen();
  void OnSave();
  // The file a save dialog chose, suggested as the record's name with
  // `extension` in the folder saved into last.
  QString AskSavePath(const QString& filter, const QString& extension);
  // The same with the dialog `ask` runs from the suggested path.
  QString AskSavePathWith(const QString& extension, const std::function<QString(const QString& suggested)>& ask);
  void OnSaveBitmap();
  void OnSavePdf();
  void OnSaveExcel();
  void OnSaveCsv();
  void OnDataImport();
  void OnPrint();
  void OnPrintPreview();
  void OnPrinterSetup();
  void OnPort();
  // Sampling live replaces the readings in view: asked first when they are a file's.
  void OnRealtime();
  void OnOriginal();
  void OnUnzoom();
  void OnOptions();
  void OnAlarmLimits();
  // File > Overlay File...: another record file's curves over the graph.
  void OnOverlayFile();
  void SetOverlays(std::vector<render::GraphOverlay> overlays);
  // The limits entered for the logger in view, else its file's, drawn on the graph.
  void ApplyLimits();
  void ApplyOverlayUnits();
  void OnConversion();
  void OnSerialTrace();
  void OnHelp();
  void OnShowChannels();
  // Flips a switch of the graph's layout (dew point, combined) and shows the
  // readings under it.
  void ToggleLayoutOption(std::int32_t& option);
  // A file in view is read again, so a dew point hidden before comes back.
  void ApplyLayoutOptions();
  void OnFileRenamed(const QString& oldName, const QString& newName);
  void OnFileDeleted(const QString& name);
  // Whether a file of the Logfiles folder is the record in view.
  bool IsOpenRecord(const QString& fileName) const;
  // No readings in view, no file behind them.
  void CloseDocument();
  void OnQuery(const QueryMoment& start, const QueryMoment& end);
  // Reloads the file in view; false (and a message) when it cannot be read.
  bool ReloadDocument(bool keepShownFlags);
  void ShowLoadNote(const LoadedRecord& loaded);
  // File > Properties: the file's metadata and seal.
  void OnRecordProperties();
  // The status bar's seal state, checked again when the file in view changed.
  void ShowSealState();

  LoggerState& state_;
  PortSource& ports_;
  Prompts defaultPrompts_;
  Prompts* prompts_ = &defaultPrompts_;
  std::unique_ptr<GuiHost> host_;
  std::unique_ptr<WindowSession> session_;
  LimitsProfile limitsProfile_;
  DockingPanes panes_;
  std::map<Pane, CPropertiesPane*> setupPanes_;
  std::map<CommandId, QAction*> actions_;
  QMenu* recentMenu_ = nullptr;
  QTimer commandUpdate_;
  CLoggerView* view_ = nullptr;
  CFileListPane* fileList_ = nullptr;
  CArchivePane* archive_ = nullptr;
  CDataListPane* dataList_ = nullptr;
  CStatisticsPane* statistics_ = nullptr;
  CSerialTracePane* trace_ = nullptr;
  CDatePickerDlg* query_ = nullptr;
  CBirchChannelsDlg* channelsSetup_ = nullptr;
  CCommProgressDlg* progress_ = nullptr;
  ChannelStatusBar* status_ = nullptr;
  std::string queryRangeFile_;   // the file whose span the query fields were set from
  std::string sealCheckedFile_;  // the file whose seal the status bar shows
  // The SHA-256 of that file when it was taken into view (empty: no record
  // file behind the readings), which what is attested of it is tied to.
  std::string documentSha256_;
  RecordAttestations documentTrail_;
};

}  // namespace tarvin::gui
