/*
 * Builds one pane object for each row of a factory table and keeps them for lookup. A family is
 * first mapped to a pane id by SetupPaneFor, and the panes are then searched for that id.
 */
#include "core/config/PaneSet.h"

#include "core/families/FamilyHandler.h"
#include "core/families/alder/AlderPane.h"
#include "core/families/birch/BirchPane.h"
#include "core/families/cedar_duo/CedarDuoPane.h"
#include "core/families/cedar_octo/CedarOctoPane.h"
#include "core/families/gas/GasPane.h"
#include "core/families/juniper/JuniperPane.h"
#include "core/families/larch/LarchPane.h"
#include "core/families/pdf_data/PdfDataPane.h"
#include "core/families/rowan/RowanPane.h"
#include "core/families/spruce/SprucePane.h"
#include "core/families/willow/WillowPane.h"

namespace tarvin {
namespace {

using PaneFactory = std::unique_ptr<ConfigPane> (*)();

// Gives every pane class a maker with the same signature, so that plain function pointers to them
// fit in one constexpr table.
template <typename PaneType>
std::unique_ptr<ConfigPane> Make() {
  return std::make_unique<PaneType>();
}

// One row per pane.
constexpr PaneFactory kPanes[] = {
    Make<WillowPane>, Make<CedarOctoPane>, Make<RowanPane>, Make<AlderPane>,   Make<JuniperPane>, Make<SprucePane>,
    Make<PdfDataPane>, Make<CedarDuoPane>,  Make<GasPane>,   Make<BirchPane>, Make<LarchPane>,
};

}  // namespace

PaneSet::PaneSet() {
  for (PaneFactory make : kPanes) panes_.push_back(make());
}

// The set keeps ownership of the returned pane. The result is nullptr when no pane reports this
// id, so callers must test it.
ConfigPane* PaneSet::ById(Pane paneId) {
  for (const auto& pane : panes_) {
    if (pane->Info().paneId == paneId) return pane.get();
  }
  return nullptr;
}

ConfigPane* PaneSet::ForFamily(Family family) { return ById(SetupPaneFor(family)); }

}  // namespace tarvin
