/*
 * Holds one constant record per way of taking a configuration, and maps each family to its record.
 * A record joins the decoder for the reply with the texts shown after a write acknowledgement and
 * the step that follows a good one. Families that behave alike share a record, while a family that
 * differs only in wording or follow-up has its own record around the same decoder. Whether a
 * family takes a separate time set is answered by a second switch, so a new family has to be
 * considered in both.
 */
#include "core/config/ConfigFamilies.h"

#include "core/families/alder/AlderConfigBlock.h"
#include "core/families/birch/BirchConfigBlock.h"
#include "core/families/cedar_duo/CedarDuoConfigBlock.h"
#include "core/families/cedar_octo/CedarOctoConfigBlock.h"
#include "core/families/gas/GasConfigBlock.h"
#include "core/families/juniper/JuniperConfigBlock.h"
#include "core/families/larch/LarchConfigBlock.h"
#include "core/families/rowan/RowanConfigBlock.h"
#include "core/families/spruce/SpruceConfigBlock.h"
#include "core/families/willow/WillowConfigBlock.h"

namespace tarvin {
namespace {

// Shared by the five records from kWillow to kBirch, so a change of wording reaches them all.
constexpr const char* kError004 = "ERROR004: Failed, please try again.";
// Ends in a question because its records use OfferDelete, where the user's OK starts the delete;
// text and follow-up must change together.
constexpr const char* kOfferDeleteAlder = "Succeeded to setup the logger. Would you like to delete all the old logs?";

constexpr FamilyConfig kWillow{DecodeWillowConfigReply, "Success!", AckShown::Dialog, kError004, AckShown::Dialog,
                               AfterWrite::DeleteWhenOptionOn};
// Same decoder, failure text and follow-up as kWillow; only the success text differs.
constexpr FamilyConfig kWillowD{DecodeWillowConfigReply,
                                "Succeed to synchronize the configuration to the logger.",
                                AckShown::Dialog,
                                kError004,
                                AckShown::Dialog,
                                AfterWrite::DeleteWhenOptionOn};
constexpr FamilyConfig kGas{DecodeGasConfigReply, "Success!", AckShown::Dialog, kError004, AckShown::Dialog,
                            AfterWrite::DeleteWhenOptionOn};
constexpr FamilyConfig kCedarOcto{DecodeCedarOctoConfigReply, "Success!", AckShown::Dialog, kError004,
                                  AckShown::Dialog, AfterWrite::DeleteWhenOptionOn};
constexpr FamilyConfig kBirch{DecodeBirchConfigReply, "Success!", AckShown::Dialog, kError004, AckShown::Dialog,
                              AfterWrite::Nothing};
// The success text is conditional here: with UnitWriteOrMessage, types 145-147 go on to write
// their unit, and other types show the text.
constexpr FamilyConfig kLarch{DecodeLarchConfigReply,         "Successfully setup the logger.", AckShown::Box,
                              "Communication errorr, code 09.", AckShown::Box,
                              AfterWrite::UnitWriteOrMessage};
// The empty success text keeps a good acknowledgement silent, since the refresh interval and clock
// writes still follow.
constexpr FamilyConfig kSpruce{DecodeSpruceConfigReply, "", AckShown::Box, "COMM error!", AckShown::Box,
                               AfterWrite::RefreshIntervalWrite};
// Decodes like kSpruce but finishes by asking about deletion, so it starts no refresh interval
// write.
constexpr FamilyConfig kSpruceB{DecodeSpruceConfigReply,
                                "Successfully to set new configuration to the logger.\r\nWould you like to delete "
                                "all the logs from the logger?",
                                AckShown::Dialog,
                                "Communication errorr, code 02.",
                                AckShown::Box,
                                AfterWrite::OfferDelete};
// Silent on success as well, because setting the clock is the next step.
constexpr FamilyConfig kJuniper{DecodeJuniperConfigReply,
                                "",
                                AckShown::Box,
                                "Failed to set new configuration to the logger. Please try it again.",
                                AckShown::Box,
                                AfterWrite::TimeSet};
constexpr FamilyConfig kAlder{DecodeAlderConfigReply,         kOfferDeleteAlder, AckShown::Dialog,
                              "Communication errorr, code 06.", AckShown::Box,     AfterWrite::OfferDelete};
// Differs from kAlder in its decoder alone.
constexpr FamilyConfig kRowan{DecodeRowanConfigReply,         kOfferDeleteAlder, AckShown::Dialog,
                              "Communication errorr, code 06.", AckShown::Box,     AfterWrite::OfferDelete};
constexpr FamilyConfig kCedarDuo{DecodeCedarDuoConfigReply, "Success to setup the logger..", AckShown::Box,
                                 "COMM error!", AckShown::Box, AfterWrite::Nothing};

}  // namespace

// The returned pointer refers to a constant that lives as long as the program, so callers may keep
// it and must not free it.
const FamilyConfig* FindFamilyConfig(Family family) {
  switch (family) {
    case Family::Willow:
    case Family::WillowB: return &kWillow;
    case Family::WillowD: return &kWillowD;
    case Family::Gas: return &kGas;
    case Family::CedarOcto: return &kCedarOcto;
    case Family::Birch: return &kBirch;
    case Family::Larch: return &kLarch;
    case Family::Spruce: return &kSpruce;
    case Family::SpruceB: return &kSpruceB;
    case Family::Juniper: return &kJuniper;
    case Family::Alder:
    case Family::AlderB: return &kAlder;
    case Family::Rowan: return &kRowan;
    case Family::CedarDuo: return &kCedarDuo;
    // A family without a case ends up here, so callers must test for nullptr before using the
    // record.
    default: return nullptr;
  }
}

// Spruce and Juniper must stay listed, as their AfterWrite steps include setting the clock. For
// the rest the answer is independent of the record: Alder and CedarDuo are listed though their
// follow-up sets no clock.
bool TakesTimeSet(Family family) {
  switch (family) {
    case Family::Spruce:
    case Family::SpruceB:
    case Family::Juniper:
    case Family::Alder:
    case Family::AlderB:
    case Family::Rowan:
    case Family::CedarDuo: return true;
    // Also the answer for families that have no configuration record at all.
    default: return false;
  }
}

}  // namespace tarvin
