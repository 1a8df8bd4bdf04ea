/*
 * Gives each command a fixed number that the command table, the enabling rules and the window's
 * action map use as its key. The values have gaps and are not sorted, so they cannot serve as
 * array indexes.
 */
#pragma once

namespace tarvin::gui {

// Menu and toolbar commands, numbered as the program has always numbered them.
enum class CommandId : int {
  New = 57600,
  Open = 57601,
  Save = 57604,
  PrinterSetup = 57606,
  Print = 57607,
  PrintPreview = 57609,
  About = 57664,
  Exit = 57665,
  // The values drop to a lower range here, so declaration order is not numeric order.
  Connect = 32771,
  Disconnect = 32772,
  DownloadMenu = 32773,
  StopLogging = 32776,
  Log = 32779,
  DataList = 32782,
  Port = 32783,
  Options = 32798,
  Standby = 32804,
  FileList = 32807,
  SaveExcel = 32819,
  SavePdf = 32820,
  SaveBmp = 32826,
  Original = 32827,
  HelpIndex = 32832,
  Query = 32833,
  Realtime = 32841,
  Download = 32842,
  Delete = 32843,
  StopRealtime = 32847,
  Property = 32849,
  Help = 32872,
  CedarUniSetup = 32880,
  GsmSetup = 32883,
  GprsSetup = 32884,
  CfConversion = 32887,
  SerialTrace = 32888,
  ChannelsSetup = 32894,
  DataImport = 32901,
  FactoryReset = 32903,
  WifiSetup = 32905,
  Calibrate = 32908,
};

}  // namespace tarvin::gui
