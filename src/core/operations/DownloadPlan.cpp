#include "core/operations/DownloadPlan.h"

#include "core/families/alder/AlderRecords.h"
#include "core/families/birch/BirchRecords.h"
#include "core/families/cedar_duo/CedarDuoRecords.h"
#include "core/families/gas/GasRecords.h"
#include "core/families/juniper/JuniperRecords.h"
#include "core/families/larch/LarchRecords.h"
#include "core/families/rowan/RowanRecords.h"
#include "core/families/spruce/SpruceRecords.h"
#include "core/families/willow/WillowRecords.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/SegmentedStream.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr const char* PleaseWait = "Downloading data, please wait...";
constexpr const char* BeginDownload = "Begin to download logs from the logger. Please wait...";

bool IsGasMeterType(std::uint16_t type) { return type >= 70 && type <= 72; }

// Types whose records follow the Larch table in whatever family they are.
bool UsesLarchTable(const LoggerState& s) {
  switch (s.DeviceTypeCode) {
    case 57:
    case 70:
    case 71:
    case 72:
    case 77:
    case 129:
      return true;
    default:
      return s.LoggerFamily == Family::Larch;
  }
}

bool UpTo21Bytes(std::int32_t n) { return n <= 21; }
bool NoBytes(std::int32_t n) { return n < 1; }
bool Exactly19Bytes(std::int32_t n) { return n == 19; }

DecodeOutcome DecodeSpruce(LoggerState& s) { return DecodePacketStream(s, SpruceStreamLayout(s)); }
DecodeOutcome DecodeJuniper(LoggerState& s) { return DecodeSegmentedStream(s, JuniperSegmentOptions(s)); }
DecodeOutcome DecodeSpruceB(LoggerState& s) { return DecodeSegmentedStream(s, SpruceBSegmentOptions()); }
DecodeOutcome DecodeBirch(LoggerState& s) { return DecodePacketStream(s, BirchStreamLayout()); }
DecodeOutcome DecodeLarch(LoggerState& s) { return DecodePacketStream(s, LarchStreamLayout(s)); }
DecodeOutcome DecodeAlder(LoggerState& s) { return DecodePacketStream(s, AlderStreamLayout(s)); }
DecodeOutcome DecodeAlderB(LoggerState& s) { return DecodeSegmentedStream(s, AlderBSegmentOptions()); }
DecodeOutcome DecodeRowan(LoggerState& s) { return DecodePacketStream(s, RowanStreamLayout()); }

constexpr const char* StreamSuccess = "Succeeded to download all the logs.";
constexpr const char* NoLogs = "No logs.";

const StreamEnding SpruceEnding{UpTo21Bytes, true, DecodeSpruce, StreamSuccess, NoLogs, false};
const StreamEnding JuniperEnding{UpTo21Bytes, true, DecodeJuniper, StreamSuccess, NoLogs, false};
const StreamEnding SpruceBEnding{NoBytes, true, DecodeSpruceB, StreamSuccess, NoLogs, false};
const StreamEnding CedarDuoEnding{Exactly19Bytes, true, DecodeCedarDuoStream, StreamSuccess, NoLogs, false};
const StreamEnding BirchEnding{UpTo21Bytes, false, DecodeBirch, "\r\nSuccess.", NoLogs, true};
const StreamEnding LarchEnding{UpTo21Bytes, false, DecodeLarch, "\r\nSuccess.", NoLogs, true};
const StreamEnding AlderEnding{nullptr, false, DecodeAlder, "Success.", NoLogs, true};
const StreamEnding AlderBEnding{nullptr, false, DecodeAlderB, "Success.", NoLogs, true};
const StreamEnding RowanEnding{nullptr, false, DecodeRowan, "Success.", NoLogs, true};

}  // namespace

std::optional<DownloadStart> DownloadStartFor(const LoggerState& s) {
  using enum TransferStyle;
  switch (s.LoggerFamily) {
    case Family::Willow:
      return DownloadStart{Packets, PleaseWait, true, true};
    case Family::WillowB:
    case Family::WillowC:
      return DownloadStart{Packets, PleaseWait, false, true};
    case Family::WillowD:
    case Family::CedarOcto:
      return DownloadStart{Packets, BeginDownload, false, false};
    case Family::Gas:
      if (IsGasMeterType(s.DeviceTypeCode)) return DownloadStart{LogQuery, BeginDownload, false, false};
      return DownloadStart{Packets, BeginDownload, false, false};
    case Family::Larch:
    case Family::Birch:
      return DownloadStart{LogQuery, "\r\nDownloading...", false, false};
    case Family::Spruce:
    case Family::SpruceB:
    case Family::Juniper:
    case Family::CedarDuo:
      return DownloadStart{Stream, BeginDownload, false, false};
    case Family::Alder:
    case Family::AlderB:
    case Family::Rowan:
      return DownloadStart{Stream, "Downloading...", false, false};
    default:
      return std::nullopt;
  }
}

LogRecordLayout PacketLayoutFor(const LoggerState& s) {
  if (s.LoggerFamily == Family::Gas || s.LoggerFamily == Family::Birch) return GasPacketLayout(s);
  return WillowPacketLayout(s);
}

const StreamEnding* StreamEndingFor(const LoggerState& s) {
  switch (s.LoggerFamily) {
    case Family::Spruce:
      return &SpruceEnding;
    case Family::Juniper:
      return &JuniperEnding;
    case Family::SpruceB:
      return &SpruceBEnding;
    case Family::CedarDuo:
      return &CedarDuoEnding;
    case Family::Birch:
      return &BirchEnding;
    default:
      break;
  }
  if (UsesLarchTable(s)) return &LarchEnding;
  switch (s.LoggerFamily) {
    case Family::Alder:
      return &AlderEnding;
    case Family::AlderB:
      return &AlderBEnding;
    case Family::Rowan:
      return &RowanEnding;
    default:
      return nullptr;
  }
}

}  // namespace tarvin
