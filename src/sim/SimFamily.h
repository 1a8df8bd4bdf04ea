#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "core/state/LoggerFamily.h"
#include "sim/SimBlock.h"
#include "sim/SimConfig.h"
#include "sim/SimRecordFormats.h"
#include "sim/SimulatedLogger.h"

namespace tarvin {

// How a logger hands over its stored readings when asked for them.
enum class SimLogTransfer {
  Packets,   // numbered packets
  Segments,  // logging runs: a start time, an interval and the values
  OneFrame,  // every record in one frame, without packet fields
};

// What the simulator knows of one family's firmware, written from what the
// logger sends and takes. Each family's file under sim/families/ gives its
// rows and sim/families/SimFamilyTable.cpp lists them, one row each; shared
// simulator code asks the row instead of naming the family. A null part: the
// firmware has none of it.
struct SimFamily {
  Family family = Family::None;
  // The configuration block 'T' it answers the read 'S' with.
  SimFrame (*configBlock)(const SimulatedLogger& logger, const SimConfig& config) = nullptr;
  // Takes a configuration write 'U' as the firmware does, so the next read
  // returns it; null: the write is only recorded.
  void (*takeWrite)(const SimWrite& write, SimConfig& config) = nullptr;
  // Adds the configuration exchanges besides 'S' and 'U'.
  void (*serveExchanges)(SimulatedLogger& logger, const std::shared_ptr<SimConfig>& config) = nullptr;

  // The record it stores per reading (time word at 0 included in `bytes`;
  // for segments the per-reading bytes without one); null: a bare time word.
  SimRecordFormat (*logRecord)(const SimLoggerModel& model) = nullptr;
  // The realtime sample frame it answers 'g' with.
  SimRecordFormat (*sample)(const SimLoggerModel& model) = nullptr;
  // The record of the manual logs it hands over on '['; null: it keeps none.
  SimRecordFormat (*manualRecord)(const SimLoggerModel& model) = nullptr;
  SimLogTransfer transfer = SimLogTransfer::Packets;
  // Answers a download request with nothing stored with a bare acknowledgement.
  bool acknowledgesEmptyDownload = false;
  // Asked first whether it holds logs ('Y'), then for a stream of them (']').
  bool (*answersLogQuery)(std::uint16_t deviceType) = nullptr;
  // Its run mode request shares the download's code 'W': the logger answers
  // 'W' itself, the readings never do.
  bool modeOnDownloadCode = false;
  // A check byte its firmware takes on the sample request 'g' whatever the
  // frame holds; 0: none.
  std::uint8_t fixedSampleCheck = 0;
};

// Every simulated family's row.
std::span<const SimFamily> SimFamilies();
// The family's row; an empty one for a family the simulator has none for.
const SimFamily& SimFamilyOf(Family family);

}  // namespace tarvin
