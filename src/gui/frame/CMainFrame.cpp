/*
 * Builds the main window around one shared LoggerState and keeps the graph, panes, commands and
 * status bar in step with it. The session is created early in the constructor, because the panes
 * and commands reach the engine, the configuration and the audit through it. Changed readings come
 * in through RedrawGraph, which brings limits, overlays, seal state, lists and commands up to date
 * in a fixed order; a timer refreshes the command states between such calls. Audit trail entries
 * are tied to the open record by its SHA-256, not by its name. Recent files, the last save folder
 * and some switches are kept in a QSettings profile.
 */
#include "gui/frame/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStyle>
#include <QToolBar>
#include <utility>

#include "core/operations/RealtimeSampling.h"
#include "core/session/LoggerStatus.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"
#include "core/view/TemperatureConversion.h"
#include "core/crypto/SealingKey.h"
#include "gui/accessory/CBirchChannelsDlg.h"
#include "gui/config/CPropertiesPane.h"
#include "gui/frame/ChannelStatusBar.h"
#include "gui/frame/CommandTable.h"
#include "gui/frame/GuiHost.h"
#include "gui/frame/SaveSuggestion.h"
#include "gui/link/CCommProgressDlg.h"
#include "gui/link/CSerialTracePane.h"
#include "gui/records/CDatePickerDlg.h"
#include "gui/records/CArchivePane.h"
#include "gui/records/CFileListPane.h"
#include "gui/link/DownloadDumps.h"
#include "gui/session/WindowSession.h"
#include "gui/view/CDataListPane.h"
#include "gui/view/CLoggerView.h"
#include "gui/view/CStatisticsPane.h"

namespace tarvin::gui {
namespace {

constexpr int CommandUpdateMs = 200;
constexpr int RecentFileCount = 8;
// These two names select the QSettings store. Changing either of them, or one of the keys below,
// makes the program start without the values saved earlier.
const QString ProfileOrganisation = QStringLiteral("Local AppWizard-Generated Applications");
const QString ProfileApplication = QStringLiteral("Tarvin");
const QString RecentKey = QStringLiteral("Recent File List");
const QString EqualTimeLabelsKey = QStringLiteral("Graph/EqualTimeLabels");
const QString KeepRawBytesKey = QStringLiteral("Download/KeepRawBytes");
const QString LastSaveFolderKey = QStringLiteral("Save/LastFolder");

}  // namespace

// The steps build on one another: the session is made from the host, BuildPanes hands the
// session's engine and accessories to the channel setup, ConnectViews needs the view and the
// panes, and UpdateCommandStates needs the actions, the view and the status bar.
CMainFrame::CMainFrame(LoggerState& state, Transport& port, PortSource& ports, Scheduler* scheduler,
                       QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      ports_(ports),
      limitsProfile_(ProfileOrganisation, ProfileApplication),
      panes_(*this) {
  setWindowTitle(QStringLiteral("Tarvin"));
  setAcceptDrops(true);
  host_ = std::make_unique<GuiHost>(*this);
  session_ = std::make_unique<WindowSession>(*this, state_, port, ports_, *host_, scheduler);
  RawDumps().SetKeeping(QSettings(ProfileOrganisation, ProfileApplication).value(KeepRawBytesKey, false).toBool());

  status_ = new ChannelStatusBar(this);
  setStatusBar(status_);
  BuildCommands();
  progress_ = new CCommProgressDlg(this);
  view_ = new CLoggerView(state_, this);
  setCentralWidget(view_);
  BuildPanes();
  ConnectViews();
  render::GraphOptions options;
  options.equalTimeLabels = QSettings(ProfileOrganisation, ProfileApplication).value(EqualTimeLabelsKey, false).toBool();
  view_->SetOptions(options);
  connect(&commandUpdate_, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
  commandUpdate_.start(CommandUpdateMs);
  // Called once directly, so that the commands are in the right state before the timer first fires
  // 200 ms later.
  UpdateCommandStates();
  resize(1200, 800);
}

// Qt's base classes delete the child widgets only after this class's members are gone, so whatever
// depends on the session has to be taken down here by hand.
CMainFrame::~CMainFrame() {
  // It listens to the accessory session, which goes before the children do.
  delete channelsSetup_;
  // The session goes before the host it shows its side effects through; what
  // it posted dies with the window.
  session_.reset();
}

// Both accessors go through session_, so they may be called only between its creation in the
// constructor and its reset in the destructor.
LoggerSession& CMainFrame::Logger() { return session_->Logger(); }
DownloadDumps& CMainFrame::RawDumps() { return session_->Dumps(); }

void CMainFrame::UseMassStorage(ScsiDeviceSource& devices, ScsiLinkFactory makeLink) {
  session_->UseMassStorage(devices, std::move(makeLink));
}

void CMainFrame::BuildCommands() {
  std::map<MenuId, QMenu*> menus;
  // The order of this list is the order in the menu bar. The menu of a command must be listed here
  // or be MenuId::None, because menus[] yields a null pointer for one that is not.
  for (MenuId menu : {MenuId::File, MenuId::Comm, MenuId::Data, MenuId::View, MenuId::Operation,
                      MenuId::Options, MenuId::About}) {
    menus[menu] = menuBar()->addMenu(QString::fromLatin1(MenuTitle(menu)));
  }
  for (const CommandEntry& entry : Commands()) {
    auto* action = new QAction(QString::fromLatin1(entry.text), this);
    action->setCheckable(entry.checkable);
    // An empty key string means that the command has no shortcut; the pointer itself must not be
    // null.
    if (*entry.key != '\0') {
      action->setShortcut(QKeySequence(QString::fromLatin1(entry.key)));
      action->setShortcutContext(Qt::WindowShortcut);
    }
    const CommandId id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    actions_[id] = action;
    // A shortcut works only while its action belongs to a widget, so an action without a menu is
    // added to the window itself.
    if (entry.menu == MenuId::None) {
      addAction(action);  // keys and toolbar only
      continue;
    }
    // The Recent submenu is created when the loop reaches Exit, which places it just above that
    // command. RebuildRecentMenu uses recentMenu_ unchecked, so the table must contain Exit with a
    // menu.
    if (id == CommandId::Exit) {
      recentMenu_ = menus[MenuId::File]->addMenu(QStringLiteral("Recent"));
      menus[MenuId::File]->addSeparator();
    }
    menus[entry.menu]->addAction(action);
  }
  RebuildRecentMenu();

  QToolBar* toolbar = addToolBar(QStringLiteral("Standard"));
  // saveState() in closeEvent identifies a toolbar by its object name.
  toolbar->setObjectName(QStringLiteral("Standard"));
  toolbar->setIconSize(QSize(32, 32));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bool firstGroup = true;
  for (std::span<const CommandId> group : ToolbarGroups()) {
    // exchange returns true for the first group only, so three groups get two separators and none
    // stands before the first.
    if (!std::exchange(firstGroup, false)) toolbar->addSeparator();
    for (CommandId id : group) {
      // The result is dereferenced at once, so an id in ToolbarGroups must also be in the command
      // table.
      const CommandEntry& entry = *FindCommand(id);
      QAction* action = actions_.at(id);
      // The button is a second action with its own icon and text. It forwards its click to the
      // command's action and follows that action's enabled state; since enabledChanged reports
      // changes only, the present state is copied once below.
      QAction* button = toolbar->addAction(entry.icon ? style()->standardIcon(*entry.icon) : QIcon(), QString());
      button->setText(entry.toolbarText != nullptr ? QString::fromLatin1(entry.toolbarText) : action->text());
      // Keeps the part before the tab and drops the mnemonic mark: "&Open\tCtrl+O" gives "Open".
      button->setToolTip(action->text().section('\t', 0, 0).remove('&'));
      connect(button, &QAction::triggered, action, &QAction::trigger);
      connect(action, &QAction::enabledChanged, button, &QAction::setEnabled);
      button->setEnabled(action->isEnabled());
    }
  }
}

void CMainFrame::BuildPanes() {
  query_ = new CDatePickerDlg(this);
  dataList_ = new CDataListPane(state_, this);
  trace_ = new CSerialTracePane(this);
  fileList_ = new CFileListPane(state_, this);
  // The session's audit is looked up when an event occurs, not when this function is stored.
  fileList_->SetAudit([this](const AuditEvent& event) { return Logger().Audit().RecordChange(event); });
  panes_.Add(Pane::Query, query_);
  panes_.Add(Pane::DataList, dataList_);
  panes_.Add(Pane::SerialTrace, trace_);
  panes_.Add(Pane::FileList, fileList_);
  archive_ = new CArchivePane(state_, this);
  panes_.Add(ArchivePaneId, archive_);
  statistics_ = new CStatisticsPane(this);
  panes_.Add(StatisticsPaneId, statistics_);
  connect(statistics_, &CStatisticsPane::AcknowledgeRequested, this, &CMainFrame::OnAcknowledgeExcursion);
  BuildSetupPanes();
  channelsSetup_ = new CBirchChannelsDlg(GetEngine(), Accessories(), this);
  panes_.Add(Pane::ChannelsSetup, channelsSetup_);
  panes_.Show(Pane::FileList);
}

void CMainFrame::BuildSetupPanes() {
  // One widget is made for each pane of the configuration session. setupPanes_ then serves as the
  // list of setup panes, by which IsLoggerPane tells them from the others and RunPaneCommand
  // closes them.
  for (const auto& pane : Configuration().Panes().All()) {
    const PaneInfo& info = pane->Info();
    auto* widget = new CPropertiesPane(*pane, state_, this);
    // The length is passed along, so the conversion does not depend on a terminating zero.
    panes_.Add(info.paneId, widget, QString::fromUtf8(info.title.data(), static_cast<qsizetype>(info.title.size())));
    setupPanes_[info.paneId] = widget;
    connect(widget, &CPropertiesPane::ReadRequested, this, [this] { Configuration().StartConfigurationRead(GetEngine()); });
    connect(widget, &CPropertiesPane::WriteRequested, this, [this] { Configuration().Write(GetEngine()); });
    connect(widget, &CPropertiesPane::SyncTimeRequested, this, [this] { Configuration().SyncTime(GetEngine()); });
    // Shown once the edit is over, not from inside the grid's commit.
    connect(
        widget, &CPropertiesPane::Message, this,
        [this](const QString& text, bool refused) { ShowMessage(text, refused ? MessageIcon::Warning : MessageIcon::None); },
        Qt::QueuedConnection);
  }
}

CPropertiesPane* CMainFrame::SetupPane(Pane pane) const {
  const auto it = setupPanes_.find(pane);
  return it == setupPanes_.end() ? nullptr : it->second;
}

// Does nothing when the configuration has no pane for the engine's logger, or when that pane has
// no widget here.
void CMainFrame::RefreshSetupPane() {
  const ConfigPane* pane = Configuration().PaneInView(GetEngine());
  if (pane == nullptr) return;
  if (CPropertiesPane* widget = SetupPane(pane->Info().paneId)) widget->Refresh();
}

void CMainFrame::ConnectViews() {
  connect(view_, &CLoggerView::StatusText, status_, &ChannelStatusBar::SetPaneText);
  // Readings from a file and a live connection do not go together: opening a document ends the
  // connection, as activating an item of the file list does below.
  connect(view_, &CLoggerView::DocumentOpened, this, [this] {
    if (GetEngine().Connected()) GetEngine().Disconnect();
  });
  connect(view_, &CLoggerView::UnzoomRequested, this, &CMainFrame::OnUnzoom);
  connect(view_, &CLoggerView::ShowChannelsRequested, this, &CMainFrame::OnShowChannels);
  connect(view_, &CLoggerView::Zoomed, this, [this] {
    RefreshDataList();
    RefreshStatistics();
    UpdateCommandStates();
  });
  connect(fileList_, &CFileListPane::LoadRequested, this, &CMainFrame::LoadFromFileList);
  connect(fileList_, &CFileListPane::ItemActivated, this, [this] {
    if (GetEngine().Connected()) GetEngine().Disconnect();
    // Shows the effect of the disconnect at once instead of at the next timer tick.
    UpdateCommandStates();
  });
  connect(fileList_, &CFileListPane::FileRenamed, this, &CMainFrame::OnFileRenamed);
  connect(fileList_, &CFileListPane::FileDeleted, this, &CMainFrame::OnFileDeleted);
  connect(archive_, &CArchivePane::OpenRequested, this, &CMainFrame::OpenDocument);
  connect(archive_, &CArchivePane::HistoryRequested, this, &CMainFrame::OpenWholeHistory);
  connect(query_, &CDatePickerDlg::DatesMissing, this,
          [this] { ShowMessage(QString::fromLatin1(SelectDateFirstMessage.data()), MessageIcon::Stop); });
  connect(query_, &CDatePickerDlg::QueryRequested, this, &CMainFrame::OnQuery);
}

// Both paths are made absolute and normalised as text, so "logs/../logs/a" matches "logs/a". The
// file need not exist for this, which matters because the callers ask about a name that was just
// renamed away or deleted.
bool CMainFrame::IsOpenRecord(const QString& fileName) const {
  const auto normal = [](const std::filesystem::path& file) {
    return std::filesystem::absolute(file).lexically_normal();
  };
  return !state_.OpenFilePath.empty() &&
         normal(state_.OpenFilePath) == normal(RecordFolder(state_) / fileName.toStdString());
}

void CMainFrame::OnFileRenamed(const QString& oldName, const QString& newName) {
  // The file in view keeps its readings under its new name, so Original and
  // a right click still reload it.
  if (!IsOpenRecord(oldName)) return;
  // Path and title change together: the path is what a reload and the seal check use, the title is
  // what UpdateTitle shows.
  state_.OpenFilePath = (RecordFolder(state_) / newName.toStdString()).string();
  state_.OpenFileTitle = newName.toStdString();
  UpdateTitle(false);
}

void CMainFrame::OnFileDeleted(const QString& name) {
  // Its graph would stay with nothing behind it to reload: closed, and said why.
  if (!IsOpenRecord(name)) return;
  CloseDocument();
  constexpr int NoteMilliseconds = 15000;
  Status().showMessage(QStringLiteral("%1 was deleted; its readings are no longer shown.").arg(name), NoteMilliseconds);
}

QAction* CMainFrame::Action(CommandId id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CMainFrame::UpdateCommandStates() {
  // Uses at(), which throws for an id without an action, so BuildCommands must have run before the
  // first call.
  for (const CommandEntry& entry : Commands()) actions_.at(entry.id)->setEnabled(entry.enabled(state_, GetEngine()));
  // A checkable action flips its own mark when clicked. These lines set the marks from the engine
  // and the state, so a command that changed nothing does not stay ticked.
  actions_.at(CommandId::SerialTrace)->setChecked(GetEngine().TraceEnabled());
  actions_.at(CommandId::ShowDewPoint)->setChecked(state_.ShowDewPoint != 0);
  actions_.at(CommandId::CombinedLayout)->setChecked(state_.ShowTHCombined != 0);
  // Overlays live in the view's options, which the table's rules are not given. This must follow
  // the loop, or the rule's result would overwrite it.
  actions_.at(CommandId::RemoveOverlays)->setEnabled(!view_->Options().overlays.empty());
  Engine& engine = GetEngine();
  status_->ShowLoggerStatus(
      QString::fromStdString(LoggerStatusText(state_, engine.Connected(), engine.Downloads().Downloading())));
}

bool CMainFrame::IsLoggerPane(Pane pane) const { return pane == Pane::ChannelsSetup || SetupPane(pane) != nullptr; }

void CMainFrame::RunPaneCommand(Pane pane) {
  // The panes of the readings stay open beside or behind one another; the
  // panes of a logger give way to the one of the logger in view.
  if (IsLoggerPane(pane)) {
    for (const auto& [other, widget] : setupPanes_) {
      if (other != pane) panes_.Close(other);
    }
    // The channel setup is not in setupPanes_, so the loop above does not reach it.
    if (pane != Pane::ChannelsSetup) panes_.Close(Pane::ChannelsSetup);
  }
  if (GetEngine().TraceEnabled() && pane != Pane::ChannelsSetup) panes_.Show(Pane::SerialTrace);
  // Comes before the branches below because RefreshStatistics returns early while its pane is
  // closed, and after the trace pane so that the requested pane is shown last.
  panes_.Show(pane);
  if (pane == Pane::FileList) {
    fileList_->Refresh();
    state_.TotalReadingCount = state_.ReadingCount + 1;
  } else if (pane == Pane::DataList) {
    dataList_->FillDataList();
    // Wide enough for every column, short of crowding out the graph.
    constexpr double LargestShare = 0.45;
    // The list is filled before its width is asked for. In a window 1200 pixels wide the limit is
    // 540: a list that wants 700 gets 540, one that wants 400 gets 400.
    panes_.FitWidth(Pane::DataList,
                    std::min(dataList_->FittingWidth(), static_cast<int>(width() * LargestShare)));
  } else if (pane == StatisticsPaneId) {
    RefreshStatistics();
  } else if (pane == ArchivePaneId) {
    archive_->Refresh();
  }
}

void CMainFrame::ShowPaneFromSession(Pane pane) {
  if (pane == Pane::SerialTrace) {
    panes_.Show(pane);
    return;
  }
  RunPaneCommand(pane);
}

void CMainFrame::UpdateTitle(bool realtime) {
  // Live readings take the title "Realtime" even if a file title is still set; without either the
  // title reads "Untitled - Tarvin".
  QString document = realtime ? QStringLiteral("Realtime") : QString::fromStdString(state_.OpenFileTitle);
  if (document.isEmpty()) document = QStringLiteral("Untitled");
  setWindowTitle(QStringLiteral("%1 - Tarvin").arg(document));
}

void CMainFrame::ApplyLimits() {
  render::GraphOptions options = view_->Options();
  options.limits = LimitsInForce(state_, limitsProfile_.Entered(SerialOf(state_)));
  // The options go back to the view only if the limits differ, so repeated redraws under the same
  // limits leave them alone.
  if (!SameLimits(options.limits, view_->Options().limits)) view_->SetOptions(options);
}

void CMainFrame::ApplyOverlayUnits() {
  // Overlaid files are drawn on the scale of the readings in view, so they
  // follow them into the other temperature unit.
  render::GraphOptions options = view_->Options();
  bool changed = false;
  for (render::GraphOverlay& overlay : options.overlays) {
    // Skips overlays without readings and those already in the unit of the readings in view, so a
    // second call in a row finds nothing to convert.
    if (!overlay.readings || !TemperatureUnitsDiffer(*overlay.readings, state_)) continue;
    // Copying the options copied only the pointer, so these readings are still the ones the view
    // holds. The conversion is done on a new copy, which then replaces the pointer.
    auto matched = std::make_shared<LoggerState>(*overlay.readings);
    MatchTemperatureUnits(*matched, state_);
    overlay.readings = std::move(matched);
    changed = true;
  }
  if (changed) view_->SetOptions(options);
}

void CMainFrame::RedrawGraph(bool realtime) {
  // The order matters. ApplyLimits comes before RefreshStatistics, which takes its limits from the
  // view's options, and ShowSealState comes before it too, because it loads the audit trail that
  // the statistics show.
  UpdateTitle(realtime);
  ApplyLimits();
  ApplyOverlayUnits();
  view_->Invalidate();
  ShowSealState();
  RefreshDataList();
  RefreshStatistics();
  if (!realtime && state_.ReadingCount > 0 && state_.OpenFilePath != queryRangeFile_) {
    // A newly loaded file: the query starts from its whole span. Queries and
    // zooms of the same file keep what the user typed.
    queryRangeFile_ = state_.OpenFilePath;
    // The count is capped so that the index stays inside the array: 100 readings give 99, and a
    // count above MaxReadings gives MaxReadings - 1. The test for a count above zero keeps the
    // subtraction from wrapping.
    const auto last = std::min<std::size_t>(static_cast<std::size_t>(state_.ReadingCount), MaxReadings) - 1;
    query_->StartAtReadings(state_.ReadingTimes[0], state_.ReadingTimes[last]);
  }
  UpdateCommandStates();
}

// Nothing is remembered here: with a file open, a call runs the check again. OnSavePdf thus gets
// the result at the time of saving, while the status bar keeps the one from when the file came
// into view.
std::optional<SealCheck> CMainFrame::CheckDocumentSeal() const {
  if (state_.OpenFilePath.empty()) return std::nullopt;
  Result<SealCheck> check = CheckSealWithOwnKey(state_.OpenFilePath, SealKeyFolder());
  if (!check) return std::nullopt;
  return std::move(check.value());
}

void CMainFrame::ShowSealState() {
  // RedrawGraph calls this on every redraw, live samples included, so the check runs only when the
  // path has changed. The path is stored before the check, so a failed check is not repeated on
  // the next redraw either.
  if (state_.OpenFilePath == sealCheckedFile_) return;
  sealCheckedFile_ = state_.OpenFilePath;
  const std::optional<SealCheck> seal = CheckDocumentSeal();
  status_->ShowSealState(seal ? QString::fromStdString(SealVerdict(*seal)) : QString());
  // Stays empty when there is no file or the check gave no result. OnSavePdf then offers a reason
  // in place of a signature, and the trail read below stays empty. The hash must be set before
  // that read.
  documentSha256_ = seal ? seal->sha256 : std::string();
  ReadDocumentTrail();
}

void CMainFrame::ReadDocumentTrail() {
  constexpr int NoteMilliseconds = 15000;
  // Cleared first, so that a missing hash or an unreadable trail never leaves the previous
  // record's acknowledgements beside the new readings.
  documentTrail_ = {};
  if (documentSha256_.empty()) return;
  Result<RecordAttestations> trail = AttestationsOf(state_.DataFolder, documentSha256_);
  if (!trail) return Status().showMessage(QString::fromStdString(trail.error()), NoteMilliseconds);
  documentTrail_ = std::move(trail.value());
}

void CMainFrame::RefreshDataList() {
  // A list that was filled once may be shown again from the dock menu
  // without a fill, so it follows the readings while closed too.
  if (panes_.IsOpen(Pane::DataList) || dataList_->Model().rowCount() > 0) dataList_->FillDataList();
}

// Takes the limits from the view, so the statistics and an acknowledgement are judged by the same
// limits the graph has.
StatisticsOptions CMainFrame::StatisticsInForce() const {
  StatisticsOptions options;
  options.limits = view_->Options().limits;
  return options;
}

void CMainFrame::RefreshStatistics() {
  // A closed pane needs no update, since RunPaneCommand refreshes it after opening it.
  if (!panes_.IsOpen(StatisticsPaneId)) return;
  statistics_->Show(state_, StatisticsInForce(), documentTrail_, !documentSha256_.empty());
}

// This and the four calls below go through prompts_, so SetPrompts can replace all the dialogs
// they show.
void CMainFrame::ShowMessage(const QString& text, MessageIcon icon) { prompts_->Message(this, text, icon); }

bool CMainFrame::ShowMessageDialog(const QString& text) { return prompts_->MessageDialog(this, text); }

bool CMainFrame::AskYesNo(const QString& text, const QString& title) { return prompts_->YesNo(this, text, title); }

bool CMainFrame::Confirm(const QString& text) { return prompts_->Confirm(this, text); }

ThreeWayAnswer CMainFrame::AskThreeWay(const QString& text, const QString& title, const QString& first,
                                       const QString& second) {
  return prompts_->ThreeWay(this, text, title, first, second);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // While the state forbids closing, the event is ignored and the window stays open. The layout is
  // written only once the close goes ahead.
  if (!MayCloseWindow(state_)) {
    ShowMessageDialog(QString::fromLatin1(CloseDuringRealtimeText));
    event->ignore();
    return;
  }
  QSettings profile(ProfileOrganisation, ProfileApplication);
  profile.setValue(QStringLiteral("CommandBars"), saveState());
  profile.setValue(QStringLiteral("NormalLayout"), saveGeometry());
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Without this acceptance Qt would not deliver the drop. Web addresses pass here as well;
  // dropEvent picks out the local files.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  // Only the first local file is opened; further ones in the same drop are ignored.
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) {
      OpenDocument(url.toLocalFile());
      break;
    }
  }
}

void CMainFrame::AddRecentFile(const QString& file) {
  QSettings profile(ProfileOrganisation, ProfileApplication);
  QStringList files = profile.value(RecentKey).toStringList();
  const QString absolute = QFileInfo(file).absoluteFilePath();
  // Removing the path before putting it in front keeps it from appearing twice: opening c with the
  // list a, b, c gives c, a, b. The absolute form makes one file reached by different relative
  // paths a single entry.
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > RecentFileCount) files.removeLast();
  profile.setValue(RecentKey, files);
  RebuildRecentMenu();
}

void CMainFrame::SetKeepRawBytes(bool keep) {
  // Stored for the next start, when the constructor reads it, and applied to the running session
  // as well.
  QSettings(ProfileOrganisation, ProfileApplication).setValue(KeepRawBytesKey, keep);
  RawDumps().SetKeeping(keep);
}

void CMainFrame::DownloadEnded() {
  // Told as the dialog shows the end, before the download has recorded it:
  // the record file is known once this call has returned.
  QTimer::singleShot(0, this, [this] {
    constexpr int NoteMilliseconds = 15000;
    const FinishResult& finish = Operations().Download().LastEnd().finish;
    // The path is passed on only if the record was saved; RawDumps is told of the end in both
    // cases.
    const std::optional<std::filesystem::path> saved =
        finish.saved ? std::optional<std::filesystem::path>(finish.path) : std::nullopt;
    if (const std::optional<QString> note = RawDumps().DownloadEnded(saved)) Status().showMessage(*note, NoteMilliseconds);
  });
}

void CMainFrame::CatalogueSaved(const std::filesystem::path& file, RecordSource source, bool complete) {
  constexpr int NoteMilliseconds = 30000;
  const Result<CataloguedDownload> catalogued = CatalogueSavedRecord(state_.DataFolder, file, source, complete);
  // Cataloguing comes after the save, so a failure here is only a note and does not undo the
  // record file.
  if (!catalogued) Status().showMessage(QString::fromStdString(catalogued.error()), NoteMilliseconds);
  if (panes_.IsOpen(ArchivePaneId)) archive_->Refresh();
}

QString CMainFrame::AskSavePath(const QString& filter, const QString& extension) {
  // The filter may be captured by reference because the function is run before this call returns.
  return AskSavePathWith(extension,
                         [this, &filter](const QString& suggested) { return prompts_->SaveFileName(this, filter, suggested); });
}

QString CMainFrame::AskSavePathWith(const QString& extension,
                                    const std::function<QString(const QString& suggested)>& ask) {
  QSettings profile(ProfileOrganisation, ProfileApplication);
  const QString chosen = ask(SuggestedSavePath(profile.value(LastSaveFolderKey).toString(), state_, extension));
  // A cancelled dialog returns an empty path and leaves the remembered folder as it was. Choosing
  // "/data/x/run.pdf" stores "/data/x".
  if (!chosen.isEmpty()) profile.setValue(LastSaveFolderKey, QFileInfo(chosen).absolutePath());
  return chosen;
}

void CMainFrame::SetGraphOptions(const render::GraphOptions& options) {
  // Of the options only equalTimeLabels is stored. ApplyLimits and ApplyOverlayUnits set the
  // view's options directly, so their changes do not touch the profile.
  QSettings(ProfileOrganisation, ProfileApplication).setValue(EqualTimeLabelsKey, options.equalTimeLabels);
  view_->SetOptions(options);
}

void CMainFrame::RebuildRecentMenu() {
  recentMenu_->clear();
  const QStringList files = QSettings(ProfileOrganisation, ProfileApplication).value(RecentKey).toStringList();
  for (int i = 0; i < files.size() && i < RecentFileCount; ++i) {
    const QString file = files[i];
    // The first eight entries get the digits 1 to 8 as mnemonics: the entry at index 0 reads "&1"
    // followed by its path.
    QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(file));
    connect(action, &QAction::triggered, this, [this, file] { OpenDocument(file); });
  }
  recentMenu_->setEnabled(!files.isEmpty());
}

}  // namespace tarvin::gui
