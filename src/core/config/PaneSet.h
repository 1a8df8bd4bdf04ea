#pragma once
#include <memory>
#include <vector>

#include "core/config/ConfigPane.h"
#include "core/session/Pane.h"
#include "core/state/LoggerFamily.h"

namespace tarvin {

// One object of every properties pane, made once and kept for the run, so
// that each pane's structure is built once, by the logger first shown in it.
class PaneSet {
 public:
  PaneSet();
  ConfigPane* ById(Pane paneId);
  // The pane the Property command shows for the family.
  ConfigPane* ForFamily(Family family);
  const std::vector<std::unique_ptr<ConfigPane>>& All() const { return panes_; }

 private:
  std::vector<std::unique_ptr<ConfigPane>> panes_;
};

}  // namespace tarvin
