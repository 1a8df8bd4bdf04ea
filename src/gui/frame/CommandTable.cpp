/*
 * Holds the window's commands as one constant table, in which each row joins an id to its menu,
 * texts, key, icon, enable rule and handler. The rules are plain functions that read the logger
 * state and the engine without changing them; the handlers receive the main window and pass the
 * work to it, to the engine or to an operation. The toolbar is a separate list of ids, whose rows
 * can be looked up with FindCommand. Table and lists have static storage, so the spans and
 * pointers given out stay valid for the whole run.
 */
#include "gui/frame/CommandTable.h"

#include <algorithm>

#include "core/operations/DeviceOperations.h"
#include "core/session/Engine.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/TemperatureConversion.h"
#include "gui/accessory/CCedarUniSetupDlg.h"
#include "gui/accessory/CGprsSetupDlg.h"
#include "gui/accessory/CGsmSetupDlg.h"
#include "gui/accessory/CMapleCalibrateDlg.h"
#include "gui/accessory/CWifiSetDlg.h"
#include "gui/dialogs/CAboutDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/link/DownloadDumps.h"
#include "gui/view/CShowChannelDlg.h"

namespace tarvin::gui {
namespace {

// For commands that depend on neither the readings nor the logger; it gives them a rule to call,
// so their rows need no null one.
bool Always(const LoggerState&, const Engine&) { return true; }
bool HasReadings(const LoggerState& state, const Engine&) { return state.ReadingCount != 0; }
// Reloading or querying the readings would disturb live sampling.
bool HasReadingsAtRest(const LoggerState& state, const Engine& engine) {
  // Builds on HasReadings, so an empty record fails here as well; with readings present, only the
  // realtime run state turns the command off.
  return HasReadings(state, engine) && state.DeviceState != RunStateRealtime;
}
// The decision is left to ConversionEnabled, so the menu item follows that function's rule and
// keeps no copy of it here.
bool MayConvert(const LoggerState& state, const Engine&) { return ConversionEnabled(state); }
// The dialog itself decides whether it may open, which keeps the menu item and the dialog from
// disagreeing.
bool MayShowChannels(const LoggerState& state, const Engine&) { return CShowChannelDlg::MayOpen(state); }
// Temperature, humidity and dew point, the dew point possibly hidden: the
// readings the dew point and combined switches change.
bool HasDewPointLayout(const LoggerState& state) {
  // The third kind is tested even when ChannelCount is 2, because hiding the dew point lowers the
  // count but the kind must still be there. With KindDewPoint in slot 2, a count of 3 passes, a
  // count of 2 passes with ShowDewPoint at 0, and a count of 2 with ShowDewPoint at 1 fails.
  return state.ReadingCount > 0 && state.ChannelKinds[2] == KindDewPoint &&
         (state.ChannelCount == 3 || (state.ChannelCount == 2 && state.ShowDewPoint == 0));
}
// As in the options, the dew point is chosen while no logger is connected.
bool MayToggleDewPoint(const LoggerState& state, const Engine& engine) {
  // All three conditions must hold: a file with a dew point layout opened without a logger passes,
  // and the same layout is refused once the engine is connected or a realtime run is going.
  return HasDewPointLayout(state) && !engine.Connected() && !state.RealtimeRunning;
}
// Requiring ShowDewPoint to be nonzero rules out the two-channel branch of HasDewPointLayout, so
// in effect this passes only with a channel count of 3. Unlike the dew point switch, it doesn't
// ask whether a logger is connected, only that no realtime run is going.
bool MayCombine(const LoggerState& state, const Engine&) {
  return HasDewPointLayout(state) && state.ShowDewPoint != 0 && !state.RealtimeRunning;
}
// Turns a const bool member function of Engine into a free function with the signature of
// EnableRule. The member is a template argument, so EngineAllows<&Engine::CanDownload> is an
// ordinary function whose address fits in the constexpr table, with nothing captured. A rule that
// needs the logger state as well can't be written this way and needs its own function above.
template <bool (Engine::*Rule)() const>
bool EngineAllows(const LoggerState&, const Engine& engine) {
  // The inner parentheses are required: the call binds tighter than .*, so without them the line
  // would not compile.
  return (engine.*Rule)();
}

// These arrays hold ids only; text, icon, rule and handler come from the table row, so a button
// can't drift from its menu item. An id added here needs a row in Commands, or FindCommand returns
// nullptr for it.
constexpr CommandId FileButtons[] = {CommandId::Open, CommandId::Save};
// Delete, Realtime and StopRealtime have neither a menu nor a key in the table, so this group is
// their way into the window. Taking one out of here leaves its row without a menu item, key or
// button.
constexpr CommandId LoggerButtons[] = {CommandId::Connect,  CommandId::Disconnect, CommandId::Property,
                                       CommandId::Download, CommandId::Delete,     CommandId::Realtime,
                                       CommandId::StopRealtime};
constexpr CommandId ViewButtons[] = {CommandId::FileList, CommandId::DataList, CommandId::Query, CommandId::Original};
constexpr CommandId ExportButtons[] = {CommandId::SaveExcel, CommandId::SavePdf, CommandId::SaveBmp};
constexpr CommandId HelpButtons[] = {CommandId::About};
// Each element is a view of one of the arrays above, not a copy. They live at namespace scope, so
// the views stay valid; the order here is the order of the groups.
constexpr std::span<const CommandId> Toolbar[] = {FileButtons, LoggerButtons, ViewButtons, ExportButtons,
                                                  HelpButtons};

}  // namespace

// A friend of the window: the handlers reach its commands.
std::span<const CommandEntry> Commands() {
  using S = QStyle;
  // Static, because the returned span points into it after the call ends. Rows of one menu stand
  // in the order they are to appear, and rows with MenuId::None may stand between them. Designated
  // initializers must follow the order of the fields in CommandEntry; fields left out take the
  // defaults given there. The defaults of enabled and run are null, and every row sets both, so a
  // new row must do so too. The lambdas capture nothing, which is what lets them convert to the
  // plain CommandHandler pointer.
  static constexpr CommandEntry Table[] = {
      {.id = CommandId::New, .menu = MenuId::None, .text = "New", .key = "Ctrl+N", .enabled = Always,
       .run = [](CMainFrame& f) { f.OnNew(); }},
      {.id = CommandId::Open, .menu = MenuId::File, .text = "Open(&O)...\tCtrl+O", .key = "Ctrl+O",
       .toolbarText = "Open", .icon = S::SP_DialogOpenButton, .enabled = Always,
       .run = [](CMainFrame& f) { f.OnOpen(); }},
      {.id = CommandId::Save, .menu = MenuId::File, .text = "Save(&S)", .key = "Ctrl+S", .toolbarText = "Save",
       .icon = S::SP_DialogSaveButton, .enabled = HasReadings, .run = [](CMainFrame& f) { f.OnSave(); }},
      {.id = CommandId::OverlayFile, .menu = MenuId::File, .text = "Overlay File...", .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.OnOverlayFile(); }},
      // The window enables it while overlays are drawn.
      {.id = CommandId::RemoveOverlays, .menu = MenuId::File, .text = "Remove Overlays", .enabled = Always,
       .run = [](CMainFrame& f) { f.SetOverlays({}); }},
      {.id = CommandId::RecordProperties, .menu = MenuId::File, .text = "Propert&ies...", .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.OnRecordProperties(); }},
      {.id = CommandId::SaveExcel, .menu = MenuId::File, .text = "Save To &Excel...\tCtrl+E", .key = "Ctrl+E",
       .toolbarText = "Excel", .icon = S::SP_FileIcon, .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.OnSaveExcel(); }},
      {.id = CommandId::SavePdf, .menu = MenuId::File, .text = "Save To P&DF...\tCtrl+T", .key = "Ctrl+T",
       .toolbarText = "PDF", .icon = S::SP_FileIcon, .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.OnSavePdf(); }},
      {.id = CommandId::SaveBmp, .menu = MenuId::File, .text = "Save To &BMP...\tCtrl+J", .key = "Ctrl+J",
       .toolbarText = "BMP", .icon = S::SP_FileIcon, .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.OnSaveBitmap(); }},
      {.id = CommandId::SaveCsv, .menu = MenuId::File, .text = "Save As &CSV...", .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.OnSaveCsv(); }},
      {.id = CommandId::Print, .menu = MenuId::File, .text = "Print(&P)...\tCtrl+P", .key = "Ctrl+P",
       .enabled = HasReadings, .run = [](CMainFrame& f) { f.OnPrint(); }},
      {.id = CommandId::PrintPreview, .menu = MenuId::File, .text = "Print Preview(&V)", .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.OnPrintPreview(); }},
      {.id = CommandId::PrinterSetup, .menu = MenuId::File, .text = "Printer Setup(&R)...", .enabled = Always,
       .run = [](CMainFrame& f) { f.OnPrinterSetup(); }},
      {.id = CommandId::Exit, .menu = MenuId::File, .text = "Exit(&X)", .enabled = Always,
       .run = [](CMainFrame& f) { f.close(); }},
      {.id = CommandId::Connect, .menu = MenuId::Comm, .text = "Connect(&C)", .toolbarText = "Connect",
       .icon = S::SP_DriveNetIcon, .enabled = EngineAllows<&Engine::CanConnect>,
       .run =
           [](CMainFrame& f) {
             // The dumps are told of the attempt before the engine starts it; in the other order
             // the engine could already be at work when they hear of it.
             f.RawDumps().Connecting();
             f.GetEngine().Connect();
           }},
      {.id = CommandId::Disconnect, .menu = MenuId::Comm, .text = "Disconnect(&D)", .toolbarText = "Disconnect",
       .icon = S::SP_BrowserStop, .enabled = EngineAllows<&Engine::CanDisconnect>,
       .run = [](CMainFrame& f) { f.GetEngine().Disconnect(); }},
      {.id = CommandId::Port, .menu = MenuId::Comm, .text = "Port(&T)", .enabled = EngineAllows<&Engine::CanChoosePort>,
       .run = [](CMainFrame& f) { f.OnPort(); }},
      {.id = CommandId::ChannelsSetup, .menu = MenuId::Comm, .text = "Channels Setup(&H)",
       .enabled = EngineAllows<&Engine::CanChannelsSetup>,
       .run = [](CMainFrame& f) { f.RunPaneCommand(Pane::ChannelsSetup); }},
      // One row for the menu item and the toolbar button, so they share one rule.
      {.id = CommandId::Download, .menu = MenuId::Comm, .text = "Download(&L)", .toolbarText = "Download",
       .icon = S::SP_ArrowDown, .enabled = EngineAllows<&Engine::CanDownload>,
       .run = [](CMainFrame& f) { f.Operations().Download().Start(f.GetEngine()); }},
      {.id = CommandId::Property, .menu = MenuId::Comm, .text = "Property(&P)", .toolbarText = "Property",
       .icon = S::SP_FileDialogDetailedView, .enabled = EngineAllows<&Engine::CanProperty>,
       .run = [](CMainFrame& f) { f.GetEngine().RunPropertyCommand(); }},
      {.id = CommandId::Delete, .menu = MenuId::None, .text = "Delete", .icon = S::SP_TrashIcon,
       .enabled = EngineAllows<&Engine::CanDelete>, .run = [](CMainFrame& f) { DeleteLogs(f.GetEngine()); }},
      {.id = CommandId::Realtime, .menu = MenuId::None, .text = "Realtime", .icon = S::SP_MediaPlay,
       .enabled = EngineAllows<&Engine::CanRealtime>,
       .run = [](CMainFrame& f) { f.OnRealtime(); }},
      {.id = CommandId::StopRealtime, .menu = MenuId::None, .text = "Stop Realtime", .toolbarText = "Stop",
       .icon = S::SP_MediaStop,
       .enabled = EngineAllows<&Engine::CanStopRealtime>,
       .run =
           [](CMainFrame& f) {
             // Stopping has to come first, since a redraw before it would run without the file
             // name the title needs.
             f.Operations().Realtime().Stop(f.GetEngine());
             f.RedrawGraph();  // titled with the file the run was saved in
           }},
      {.id = CommandId::FileList, .menu = MenuId::Data, .text = "File List(&F)", .toolbarText = "File List",
       .icon = S::SP_DirOpenIcon, .enabled = Always, .run = [](CMainFrame& f) { f.RunPaneCommand(Pane::FileList); }},
      {.id = CommandId::Archive, .menu = MenuId::Data, .text = "A&rchive", .enabled = Always,
       .run = [](CMainFrame& f) { f.RunPaneCommand(ArchivePaneId); }},
      {.id = CommandId::DataList, .menu = MenuId::Data, .text = "Data List(&A)", .toolbarText = "Data List",
       .icon = S::SP_FileDialogListView, .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.RunPaneCommand(Pane::DataList); }},
      {.id = CommandId::Query, .menu = MenuId::Data, .text = "Query(&Q)", .toolbarText = "Query",
       .icon = S::SP_FileDialogContentsView, .enabled = HasReadingsAtRest,
       .run = [](CMainFrame& f) { f.RunPaneCommand(Pane::Query); }},
      {.id = CommandId::Original, .menu = MenuId::Data, .text = "Original(100%)", .toolbarText = "Original",
       .icon = S::SP_BrowserReload, .enabled = HasReadingsAtRest, .run = [](CMainFrame& f) { f.OnOriginal(); }},
      {.id = CommandId::Statistics, .menu = MenuId::Data, .text = "S&tatistics", .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.RunPaneCommand(StatisticsPaneId); }},
      {.id = CommandId::AlarmLimits, .menu = MenuId::Data, .text = "Alarm &Limits...", .enabled = HasReadings,
       .run = [](CMainFrame& f) { f.OnAlarmLimits(); }},
      {.id = CommandId::ShowChannels, .menu = MenuId::View, .text = "Show &Channels...", .enabled = MayShowChannels,
       .run = [](CMainFrame& f) { f.OnShowChannels(); }},
      {.id = CommandId::ShowDewPoint, .menu = MenuId::View, .text = "&Dew Point", .checkable = true,
       .enabled = MayToggleDewPoint, .run = [](CMainFrame& f) { f.ToggleLayoutOption(f.State().ShowDewPoint); }},
      {.id = CommandId::CombinedLayout, .menu = MenuId::View, .text = "C&ombined Temperature and Humidity",
       .checkable = true, .enabled = MayCombine,
       .run = [](CMainFrame& f) { f.ToggleLayoutOption(f.State().ShowTHCombined); }},
      {.id = CommandId::Log, .menu = MenuId::Operation, .text = "Log(&L)\tCtrl+L", .key = "Ctrl+L",
       .enabled = EngineAllows<&Engine::CanLog>,
       .run = [](CMainFrame& f) { SetLoggingMode(f.GetEngine(), LoggerMode::Log); }},
      {.id = CommandId::Standby, .menu = MenuId::Operation, .text = "Standby(&S)",
       .enabled = EngineAllows<&Engine::CanStandby>,
       .run = [](CMainFrame& f) { SetLoggingMode(f.GetEngine(), LoggerMode::Standby); }},
      {.id = CommandId::StopLogging, .menu = MenuId::Operation, .text = "Stop(&O)",
       .enabled = EngineAllows<&Engine::CanStopLogging>,
       .run = [](CMainFrame& f) { SetLoggingMode(f.GetEngine(), LoggerMode::Stop); }},
      {.id = CommandId::FactoryReset, .menu = MenuId::Operation, .text = "Restore factory setting(&R)\tCtrl+R",
       .key = "Ctrl+R", .enabled = EngineAllows<&Engine::CanRestoreFactory>,
       .run = [](CMainFrame& f) { RestoreFactorySetting(f.GetEngine()); }},
      {.id = CommandId::Options, .menu = MenuId::Options, .text = "Options(&O)", .enabled = Always,
       .run = [](CMainFrame& f) { f.OnOptions(); }},
      {.id = CommandId::CedarUniSetup, .menu = MenuId::Options, .text = "CedarUni Setup",
       .enabled = EngineAllows<&Engine::IsIdle>,
       .run = [](CMainFrame& f) { f.RunAccessoryDialog<CCedarUniSetupDlg>(); }},
      {.id = CommandId::Calibrate, .menu = MenuId::Options, .text = "Maple  Calibrate",
       .enabled = EngineAllows<&Engine::CanCalibrate>,
       .run = [](CMainFrame& f) { f.RunAccessoryDialog<CMapleCalibrateDlg>(); }},
      {.id = CommandId::GprsSetup, .menu = MenuId::Options, .text = "GPRS Setup",
       .enabled = EngineAllows<&Engine::CanGprsSetup>,
       .run = [](CMainFrame& f) { f.RunAccessoryDialog<CGprsSetupDlg>(); }},
      {.id = CommandId::GsmSetup, .menu = MenuId::Options, .text = "GSM Setup",
       .enabled = EngineAllows<&Engine::Connected>,
       .run = [](CMainFrame& f) { f.RunAccessoryDialog<CGsmSetupDlg>(); }},
      {.id = CommandId::WifiSetup, .menu = MenuId::Options, .text = "WIFI Setup",
       .enabled = EngineAllows<&Engine::CanWifiSetup>,
       .run = [](CMainFrame& f) { f.RunAccessoryDialog<CWifiSetDlg>(); }},
      {.id = CommandId::CfConversion, .menu = MenuId::Options, .text = "C/F Conversion(&F)\tCtrl+F",
       .key = "Ctrl+F", .enabled = MayConvert, .run = [](CMainFrame& f) { f.OnConversion(); }},
      {.id = CommandId::DataImport, .menu = MenuId::Options, .text = "Data Imput",
       .enabled = EngineAllows<&Engine::Connected>, .run = [](CMainFrame& f) { f.OnDataImport(); }},
      {.id = CommandId::SerialTrace, .menu = MenuId::Options, .text = "Serial Trace(&T)", .checkable = true,
       .enabled = Always, .run = [](CMainFrame& f) { f.OnSerialTrace(); }},
      {.id = CommandId::Help, .menu = MenuId::About, .text = "&Manual\tF1", .key = "F1", .enabled = Always,
       .run = [](CMainFrame& f) { f.OnHelp(); }},
      {.id = CommandId::About, .menu = MenuId::About, .text = "About Tarvin(&A)...", .toolbarText = "About",
       .icon = S::SP_MessageBoxInformation, .enabled = Always, .run =
           [](CMainFrame& f) {
             // The dialog lives on the stack with the window as its parent, so it is destroyed
             // when the handler returns and must not be used after Run comes back.
             CAboutDlg dialog(&f);
             f.prompts_->Run(dialog);
           }},
      {.id = CommandId::HelpIndex, .menu = MenuId::None, .text = "Help Index", .key = "Shift+F1", .enabled = Always,
       .run = [](CMainFrame& f) { f.OnHelp(); }},
  };
  return Table;
}

// Searches the table from the top, comparing the id of each row, so with two rows of one id the
// first would win. The result points into the static table: callers may keep it and must not
// delete it, but they have to test for nullptr.
const CommandEntry* FindCommand(CommandId id) {
  const auto commands = Commands();
  // The third argument is a projection: find compares the id member of each entry with the id
  // sought, so CommandEntry needs no comparison operator.
  const auto it = std::ranges::find(commands, id, &CommandEntry::id);
  return it == commands.end() ? nullptr : &*it;
}

// Returns a view of the constant groups without building anything, so calling it repeatedly costs
// nothing.
std::span<const std::span<const CommandId>> ToolbarGroups() { return Toolbar; }

// The ampersand marks the mnemonic, so File(&F) opens with Alt+F. Each letter has to differ from
// those of the other menus, which is why Options takes P, as O belongs to Operation.
const char* MenuTitle(MenuId menu) {
  switch (menu) {
    case MenuId::File:
      return "File(&F)";
    case MenuId::Comm:
      return "Comm(&C)";
    case MenuId::Data:
      return "Data(&D)";
    case MenuId::View:
      return "View(&V)";
    case MenuId::Operation:
      return "Operation(&O)";
    case MenuId::Options:
      return "Options(&P)";
    case MenuId::About:
      return "About(&A)";
    // None has no popup and leaves the switch for the empty title below. It is listed instead of a
    // default label, so that compilers which check switches over enums can point out a menu added
    // without a title.
    case MenuId::None:
      break;
  }
  // Callers get an empty string, not a null pointer, even for a value outside the enum.
  return "";
}

}  // namespace tarvin::gui
