#include "core/families/FamilyHandler.h"
#include "core/families/alder/AlderHandler.h"
#include "core/families/birch/BirchHandler.h"
#include "core/families/cedar_duo/CedarDuoHandler.h"
#include "core/families/gas/GasHandler.h"
#include "core/families/juniper/JuniperHandler.h"
#include "core/families/larch/LarchHandler.h"
#include "core/families/rowan/RowanHandler.h"
#include "core/families/spruce/SpruceHandler.h"
#include "core/families/willow/WillowGroupHandler.h"

namespace tarvin {
namespace {

struct FamilyRow {
  Family family;
  const FamilyHandler& (*handler)();  // nullptr: no serial reply handler
  Pane setupPane;
};

// Adding a family is one folder and one row here.
constexpr FamilyRow Families[] = {
    {Family::Willow, WillowHandler, Pane::SetupWillow},
    {Family::Spruce, SpruceHandler, Pane::SetupSpruce},
    {Family::SpruceB, SpruceBHandler, Pane::SetupSpruce},
    {Family::Juniper, JuniperHandler, Pane::SetupJuniper},
    {Family::Alder, AlderHandler, Pane::SetupAlder},
    {Family::AlderB, AlderHandler, Pane::SetupAlder},
    {Family::Larch, LarchFamilyHandler, Pane::SetupLarch},
    {Family::WillowB, WillowAutoLogsHandler, Pane::SetupWillow},
    {Family::WillowC, WillowCHandler, Pane::SetupWillow},
    {Family::WillowD, WillowAutoLogsHandler, Pane::SetupWillow},
    {Family::CedarDuo, CedarDuoHandler, Pane::SetupCedarDuo},
    {Family::CedarOcto, WillowAutoLogsHandler, Pane::SetupCedarOcto},
    {Family::Rowan, RowanHandler, Pane::SetupRowan},
    {Family::Gas, GasHandler, Pane::SetupGas},
    {Family::Birch, BirchHandler, Pane::SetupBirch},
    {Family::PdfData, nullptr, Pane::SetupPdfData},
};

const FamilyRow* FindRow(Family family) {
  for (const FamilyRow& row : Families) {
    if (row.family == family) return &row;
  }
  return nullptr;
}

}  // namespace

const FamilyHandler* FindFamilyHandler(Family family) {
  const FamilyRow* row = FindRow(family);
  return row != nullptr && row->handler != nullptr ? &row->handler() : nullptr;
}

Pane SetupPaneFor(Family family) {
  const FamilyRow* row = FindRow(family);
  return row != nullptr ? row->setupPane : Pane::SetupWillow;
}

}  // namespace tarvin
