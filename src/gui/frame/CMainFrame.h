#pragma once
#include <QMainWindow>
#include <QTimer>
#include <map>
#include <memory>

#include "core/accessory/AccessorySession.h"
#include "core/config/ConfigSession.h"
#include "core/families/FamilyTable.h"
#include "core/families/pdf_data/MassStorageSession.h"
#include "core/operations/OperationHooks.h"
#include "core/records/QueryReadings.h"
#include "core/records/RecordFileReader.h"
#include "core/session/Engine.h"
#include "gui/frame/CommandTable.h"
#include "gui/frame/DockingPanes.h"
#include "gui/frame/Prompts.h"
#include "gui/view/LimitsProfile.h"
#include "render/GraphOptions.h"

class QAction;
class QMenu;

namespace tarvin {
struct LoggerState;
class Transport;
class PortSource;
class ScsiDeviceSource;
class ThreadTasks;
}  // namespace tarvin

namespace tarvin::gui {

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
class QtScheduler;
class QueuedTransport;

// The single top-level window: menus, toolbar, status bar, the graph and the
// docking panes. It owns the session engine and turns commands into engine
// calls; a command is enabled exactly when its rule says.
class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // Without a scheduler the session's timers are QTimers; tests pass a virtual clock.
  CMainFrame(LoggerState& state, Transport& port, PortSource& ports, Scheduler* scheduler = nullptr,
             QWidget* parent = nullptr);
  ~CMainFrame() override;

  LoggerState& State() { return state_; }
  Engine& GetEngine() { return *engine_; }
  OperationHooks& Operations() { return operations_; }
  MassStorageSession& MassStorage() { return *massStorage_; }
  // Where Connect looks for the mass-storage logger and how it reaches it;
  // the system's SCSI devices over SG_IO unless a test puts in its own.
  void UseMassStorage(ScsiDeviceSource& devices, ScsiLinkFactory makeLink);
  AccessorySession& Accessories() { return accessories_; }
  QAction* Action(CommandId id) const;
  void RunCommand(CommandId id);
  void UpdateCommandStates();
  void SetPrompts(Prompts* prompts) { prompts_ = prompts != nullptr ? prompts : &defaultPrompts_; }

  DockingPanes& Panes() { return panes_; }
  CLoggerView& View() { return *view_; }
  CFileListPane& FileListPane() { return *fileList_; }
  CDataListPane& DataListPane() { return *dataList_; }
  CStatisticsPane& StatisticsPane() { return *statistics_; }
  CSerialTracePane& TracePane() { return *trace_; }
  CDatePickerDlg& QueryPane() { return *query_; }
  CBirchChannelsDlg& ChannelsSetupPane() { return *channelsSetup_; }
  CCommProgressDlg& Progress() { return *progress_; }
  ConfigSession& Configuration() { return configuration_; }
  // The setup pane of that id; nullptr for other panes.
  CPropertiesPane* SetupPane(Pane pane) const;
  // A configuration block was decoded: the setup pane in view shows it.
  void RefreshSetupPane();
  ChannelStatusBar& Status() { return *status_; }
  // The raw bytes of downloads, kept when the user chose so.
  DownloadDumps& RawDumps() { return *dumps_; }
  void SetKeepRawBytes(bool keep);
  // A download ended: its raw dump is written (from the event loop) when kept.
  void DownloadEnded();

  // File Open, the command line and dropped files. A file that fails to load
  // leaves the readings in view as they were.
  bool OpenDocument(const QString& file);
  // Loads a file of the Logfiles folder as the file list does.
  bool LoadFromFileList(const QString& fileName);
  // The readings changed: redraw, titled with the file name or "Realtime".
  void RedrawGraph(bool realtime = false);
  // A pane the session asks for: the setup panes and the file list run the
  // pane command; the serial trace pane is only shown beside the others.
  void ShowPaneFromSession(Pane pane);
  // Close every pane, show the trace pane when tracing, then show `pane`.
  void RunPaneCommand(Pane pane);

  void ShowMessage(const QString& text, MessageIcon icon);
  bool ShowMessageDialog(const QString& text);
  bool AskYesNo(const QString& text, const QString& title);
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

  // Runs a modal accessory dialog on the session.
  template <typename Dialog>
  void RunAccessoryDialog() {
    Dialog dialog(*engine_, accessories_, *prompts_, this);
    dialog.exec();
  }
  void OnNew();
  void OnOpen();
  void OnSave();
  void OnSaveBitmap();
  void OnSavePdf();
  void OnSaveExcel();
  void OnSaveCsv();
  void OnDataImport();
  void OnPrint();
  void OnPrintPreview();
  void OnPrinterSetup();
  void OnPort();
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
  void OnFileRenamed(const QString& oldName, const QString& newName);
  void OnQuery(const QueryMoment& start, const QueryMoment& end);
  // Reloads the file in view; false (and a message) when it cannot be read.
  bool ReloadDocument(bool keepShownFlags);
  void ShowLoadNote(const LoadedRecord& loaded);

  LoggerState& state_;
  PortSource& ports_;
  Prompts defaultPrompts_;
  Prompts* prompts_ = &defaultPrompts_;
  std::unique_ptr<QtScheduler> ownScheduler_;
  std::unique_ptr<QueuedTransport> transport_;
  std::unique_ptr<DownloadDumps> dumps_;
  std::unique_ptr<GuiHost> host_;
  std::unique_ptr<Engine> engine_;
  OperationHooks operations_;
  ConfigSession configuration_{Families()};
  std::unique_ptr<ScsiDeviceSource> systemScsiDevices_;
  // The mass-storage logger's downloads run here; what they report comes
  // back as queued calls to the window.
  std::unique_ptr<ThreadTasks> worker_;
  std::unique_ptr<MassStorageSession> massStorage_;
  AccessorySession accessories_;
  LimitsProfile limitsProfile_;
  DockingPanes panes_;
  std::map<Pane, CPropertiesPane*> setupPanes_;
  std::map<CommandId, QAction*> actions_;
  QMenu* recentMenu_ = nullptr;
  QTimer commandUpdate_;
  CLoggerView* view_ = nullptr;
  CFileListPane* fileList_ = nullptr;
  CDataListPane* dataList_ = nullptr;
  CStatisticsPane* statistics_ = nullptr;
  CSerialTracePane* trace_ = nullptr;
  CDatePickerDlg* query_ = nullptr;
  CBirchChannelsDlg* channelsSetup_ = nullptr;
  CCommProgressDlg* progress_ = nullptr;
  ChannelStatusBar* status_ = nullptr;
  std::string queryRangeFile_;  // the file whose span the query fields were set from
};

}  // namespace tarvin::gui
