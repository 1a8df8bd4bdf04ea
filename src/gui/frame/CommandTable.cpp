#include "gui/frame/CommandTable.h"

#include <array>

namespace tarvin::gui {
namespace {

constexpr CommandEntry Table[] = {
    {CommandId::New, MenuId::None, "New", "Ctrl+N", false},
    {CommandId::Open, MenuId::File, "Open(&O)...\tCtrl+O", "Ctrl+O", false},
    {CommandId::Save, MenuId::File, "Save(&S)", "Ctrl+S", false},
    {CommandId::SaveExcel, MenuId::File, "Save To &Excel...\tCtrl+E", "Ctrl+E", false},
    {CommandId::SavePdf, MenuId::File, "Save To P&DF...\tCtrl+T", "Ctrl+T", false},
    {CommandId::SaveBmp, MenuId::File, "Save To &BMP...\tCtrl+J", "Ctrl+J", false},
    {CommandId::SaveCsv, MenuId::File, "Save As &CSV...", "", false},
    {CommandId::Print, MenuId::File, "Print(&P)...\tCtrl+P", "Ctrl+P", false},
    {CommandId::PrintPreview, MenuId::File, "Print Preview(&V)", "", false},
    {CommandId::PrinterSetup, MenuId::File, "Printer Setup(&R)...", "", false},
    {CommandId::Exit, MenuId::File, "Exit(&X)", "", false},
    {CommandId::Connect, MenuId::Comm, "Connect(&C)", "", false},
    {CommandId::Disconnect, MenuId::Comm, "Disconnect(&D)", "", false},
    {CommandId::Port, MenuId::Comm, "Port(&T)", "", false},
    {CommandId::ChannelsSetup, MenuId::Comm, "Channels Setup(&H)", "", false},
    {CommandId::DownloadMenu, MenuId::Comm, "Download(&L)", "", false},
    {CommandId::Property, MenuId::Comm, "Property(&P)", "", false},
    {CommandId::Download, MenuId::None, "Download", "", false},
    {CommandId::Delete, MenuId::None, "Delete", "", false},
    {CommandId::Realtime, MenuId::None, "Realtime", "", false},
    {CommandId::StopRealtime, MenuId::None, "Stop", "", false},
    {CommandId::FileList, MenuId::Data, "File List(&F)", "", false},
    {CommandId::DataList, MenuId::Data, "Data List(&A)", "", false},
    {CommandId::Query, MenuId::Data, "Query(&Q)", "", false},
    {CommandId::Original, MenuId::Data, "Original(100%)", "", false},
    {CommandId::Log, MenuId::Operation, "Log(&L)\tCtrl+L", "Ctrl+L", false},
    {CommandId::Standby, MenuId::Operation, "Standby(&S)", "", false},
    {CommandId::StopLogging, MenuId::Operation, "Stop(&O)", "", false},
    {CommandId::FactoryReset, MenuId::Operation, "Restore factory setting(&R)\tCtrl+R", "Ctrl+R", false},
    {CommandId::Options, MenuId::Options, "Options(&O)", "", false},
    {CommandId::CedarUniSetup, MenuId::Options, "CedarUni Setup", "", false},
    {CommandId::Calibrate, MenuId::Options, "Maple  Calibrate", "", false},
    {CommandId::GprsSetup, MenuId::Options, "GPRS Setup", "", false},
    {CommandId::GsmSetup, MenuId::Options, "GSM Setup", "", false},
    {CommandId::WifiSetup, MenuId::Options, "WIFI Setup", "", false},
    {CommandId::CfConversion, MenuId::Options, "C/F Conversion(&F)\tCtrl+F", "Ctrl+F", false},
    {CommandId::DataImport, MenuId::Options, "Data Imput", "", false},
    {CommandId::SerialTrace, MenuId::Options, "Serial Trace(&T)", "", true},
    {CommandId::About, MenuId::About, "About Tarvin(&A)...", "", false},
    {CommandId::Help, MenuId::None, "Help", "F1", false},
    {CommandId::HelpIndex, MenuId::None, "Help", "Shift+F1", false},
};

constexpr CommandId Toolbar[] = {
    CommandId::Open,      CommandId::Save,     CommandId::New,          CommandId::Connect,
    CommandId::Disconnect, CommandId::Property, CommandId::Download,     CommandId::Delete,
    CommandId::Realtime,  CommandId::StopRealtime, CommandId::New,      CommandId::FileList,
    CommandId::DataList,  CommandId::Query,    CommandId::Original,     CommandId::New,
    CommandId::SaveExcel, CommandId::SavePdf,  CommandId::SaveBmp,      CommandId::New,
    CommandId::About,
};

}  // namespace

std::span<const CommandEntry> Commands() { return Table; }
std::span<const CommandId> ToolbarLayout() { return Toolbar; }

const char* MenuTitle(MenuId menu) {
  switch (menu) {
    case MenuId::File:
      return "File(&F)";
    case MenuId::Comm:
      return "Comm(&C)";
    case MenuId::Data:
      return "Data(&D)";
    case MenuId::Operation:
      return "Operation(&O)";
    case MenuId::Options:
      return "Options(&P)";
    case MenuId::About:
      return "About(&A)";
    case MenuId::None:
      break;
  }
  return "";
}

const char* ToolbarText(CommandId id) {
  switch (id) {
    case CommandId::Open:
      return "Open";
    case CommandId::Save:
      return "Save";
    case CommandId::Connect:
      return "Connect";
    case CommandId::Disconnect:
      return "Disconnect";
    case CommandId::Property:
      return "Property";
    case CommandId::FileList:
      return "File List";
    case CommandId::DataList:
      return "Data List";
    case CommandId::Query:
      return "Query";
    case CommandId::Original:
      return "Original";
    case CommandId::SaveExcel:
      return "Excel";
    case CommandId::SavePdf:
      return "PDF";
    case CommandId::SaveBmp:
      return "BMP";
    case CommandId::About:
      return "About";
    default:
      return nullptr;
  }
}

}  // namespace tarvin::gui
