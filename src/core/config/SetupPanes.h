#pragma once
#include <memory>
#include <vector>

#include "core/config/ConfigPane.h"
#include "core/session/FamilyProfile.h"
#include "core/session/Pane.h"

namespace tarvin {

// The model of every family's setup pane, one object per pane, made once and
// kept for the run so that each pane's structure is built once, by the
// logger first shown in it.
class SetupPanes {
 public:
  explicit SetupPanes(const FamilyTable& families);
  ConfigPane* ById(Pane paneId);
  // The pane the Property command shows for the family.
  ConfigPane* ForFamily(Family family);
  const std::vector<std::unique_ptr<ConfigPane>>& All() const { return panes_; }

 private:
  const FamilyTable& families_;
  std::vector<std::unique_ptr<ConfigPane>> panes_;
};

}  // namespace tarvin
