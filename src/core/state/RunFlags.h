#pragma once

namespace tarvin {

struct RunFlags {
  bool FirstConnectPending = false;
  bool PortChosenByUser = false;
  bool ConfigReadPending = false;
  bool WifiRouting = false;
  bool MassStorageMode = false;
};

}  // namespace tarvin
