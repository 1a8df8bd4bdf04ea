/*
 * Answers whether a command can run at this moment. One switch sends each command to the readings
 * and device state, to a query on the engine, or to a fixed answer. Nothing is stored or changed,
 * so a caller has to ask again once the state or the engine has moved on.
 */
#include "gui/frame/CommandStates.h"

#include "core/session/Engine.h"
#include "core/state/LoggerState.h"
#include "core/view/TemperatureConversion.h"

namespace tarvin::gui {

bool CommandEnabled(CommandId id, const LoggerState& state, const Engine& engine) {
  const bool readings = state.ReadingCount != 0;
  const bool notSampling = state.DeviceState != RunStateRealtime;
  switch (id) {
    case CommandId::Save:
    case CommandId::SaveExcel:
    case CommandId::SaveCsv:
    case CommandId::SavePdf:
    case CommandId::SaveBmp:
    case CommandId::Print:
    case CommandId::PrintPreview:
    case CommandId::DataList:
      return readings;
    case CommandId::Query:
    case CommandId::Original:
      // Both must hold: with 500 readings in memory and the device in realtime, the answer is
      // still no.
      return readings && notSampling;
    case CommandId::CfConversion:
      return ConversionEnabled(state);
    case CommandId::DownloadMenu:
      // Off in every state; CommandId::Download is the one that asks CanDownload.
      return false;
    case CommandId::Connect:
      return engine.CanConnect();
    case CommandId::Disconnect:
      return engine.CanDisconnect();
    case CommandId::Port:
      return engine.CanChoosePort();
    case CommandId::ChannelsSetup:
      return engine.CanChannelsSetup();
    case CommandId::Property:
      return engine.CanProperty();
    case CommandId::Download:
      return engine.CanDownload();
    case CommandId::Delete:
      return engine.CanDelete();
    case CommandId::Realtime:
      return engine.CanRealtime();
    case CommandId::StopRealtime:
      return engine.CanStopRealtime();
    case CommandId::Log:
      return engine.CanLog();
    case CommandId::Standby:
      return engine.CanStandby();
    case CommandId::StopLogging:
      return engine.CanStopLogging();
    case CommandId::FactoryReset:
      return engine.CanRestoreFactory();
    case CommandId::CedarUniSetup:
      return engine.IsIdle();
    case CommandId::Calibrate:
      return engine.CanCalibrate();
    case CommandId::GprsSetup:
      return engine.CanGprsSetup();
    case CommandId::GsmSetup:
    case CommandId::DataImport:
      return engine.Connected();
    case CommandId::WifiSetup:
      return engine.CanWifiSetup();
    case CommandId::New:
    case CommandId::Open:
    case CommandId::PrinterSetup:
    case CommandId::Exit:
    case CommandId::FileList:
    case CommandId::Options:
    case CommandId::SerialTrace:
    case CommandId::About:
    case CommandId::Help:
    case CommandId::HelpIndex:
      // These need neither readings nor a connection, so they stay available with nothing loaded.
      return true;
  }
  // An id without a case above counts as disabled, so a new command stays off here until it gets
  // one.
  return false;
}

}  // namespace tarvin::gui
