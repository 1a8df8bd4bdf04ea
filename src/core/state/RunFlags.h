#pragma once

namespace tarvin {

struct RunFlags {
  // Nothing has connected yet: Connect does not first try the last port.
  bool FirstConnectPending = true;
  bool PortChosenByUser = false;
  bool ConfigReadPending = false;
  bool WifiRouting = false;
  bool MassStorageMode = false;
};

}  // namespace tarvin
