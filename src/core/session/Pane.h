#pragma once
#include <cstdint>

namespace tarvin {

// The docking panes of the main window, numbered as the window knows them.
enum class Pane : std::int32_t {
  FileList = 132,
  Query = 144,
  SerialTrace = 185,
  DataList = 4000,
  SetupWillow = 4001,
  SetupSpruce = 164,
  SetupPdfData = 265,
  SetupGas = 243,
  SetupLarch = 166,
  SetupAlder = 167,
  SetupJuniper = 173,
  SetupCedarDuo = 197,
  SetupCedarOcto = 205,
  SetupRowan = 4002,
  SetupBirch = 244,
  ChannelsSetup = 245,
};

}  // namespace tarvin
