#pragma once
#include <cstdint>

namespace tarvin {

// The docking panes of the main window, numbered as the window knows them.
enum class Pane : std::int32_t {
  FileList = 132,
  Query = 144,
  SerialTrace = 185,
  DataList = 4000,
  // The plain setup pane, shown too for a logger whose family has no profile.
  // Each family names the key of its own setup pane beside that pane
  // (core/families/<family>/<Family>Pane.h).
  Setup = 4001,
  ChannelsSetup = 245,
};

}  // namespace tarvin
