/*
 * Runs the connection to a logger that appears as a mass-storage device and is reached over SCSI.
 * Configuration reads and writes open the session's own link and close it again when the transfer
 * is over. A download runs on a worker with a second link, and its progress and result come back
 * to the engine's thread through Post, so the state is changed there alone. The downloading_ flag
 * keeps the two kinds of work apart: while it is set, reads of the properties, writes, further
 * downloads and the presence check are held off.
 */
#include "core/families/pdf_data/MassStorageSession.h"

#include <algorithm>

#include "core/families/pdf_data/PdfDataPane.h"
#include "core/session/FamilyHandler.h"
#include "core/families/pdf_data/PdfDataConfigBlock.h"
#include "core/families/pdf_data/PdfDataDevice.h"
#include "core/link/ScsiDiscovery.h"
#include "core/link/ScsiLink.h"
#include "core/operations/FinishDownload.h"
#include "core/operations/RecordTime.h"
#include "core/session/BackgroundTasks.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr const char* NotOpenedText = "Failed to open datalog device!";
constexpr const char* StartText = "Downloading data, please wait...";
constexpr const char* UnknownStartModeText =
    "\n The logger's configuration names a start mode this program does not know; it was not taken.";

const FinishTexts SuccessTexts{"\r\nSuccess.", "\r\nSuccess.", false};

void Show(Engine& engine, const char* text) { engine.GetHost().MessageBox(text, MessageIcon::None); }

}  // namespace

// link_ is made by calling the makeLink_ member, as the parameter has been moved from by then.
// This relies on makeLink_ being declared before link_ in the class.
MassStorageSession::MassStorageSession(ScsiDeviceSource& devices, ScsiLinkFactory makeLink, BackgroundTasks& tasks)
    : devices_(devices), makeLink_(std::move(makeLink)), tasks_(tasks), link_(makeLink_()) {}

MassStorageSession::~MassStorageSession() = default;

// Shared by connecting and by reading the properties. The link is closed before the block is
// decoded, so a message about a bad block never holds the device open. The device name, run state
// and pane change only once the block has been taken; a rejected block leaves the logger in view
// untouched.
MassStorageSession::ReadOutcome MassStorageSession::ReadConfiguration(Engine& engine) {
  const FoundLogger found = OpenPdfDataLogger(devices_, *link_);
  // Tested before the missing device, so that a refusal is shown with its own detail and not
  // reported as no logger found.
  if (found.Refused()) {
    engine.GetHost().MessageDialog(found.refusal->detail);
    return ReadOutcome::Refused;
  }
  if (!found.device) return ReadOutcome::NotFound;
  std::array<std::uint8_t, PdfDataConfigLength> block{};
  const bool read = ReadPdfDataConfig(*link_, block);
  link_->Close();
  if (!read) return ReadOutcome::Failed;
  LoggerState& state = engine.State();
  switch (DecodePdfDataConfig(state, block)) {
    case PdfDataConfigOutcome::Taken: break;
    case PdfDataConfigOutcome::BadHead: return ReadOutcome::Rejected;
    case PdfDataConfigOutcome::BadCrc: Show(engine, "\n CRC error"); return ReadOutcome::Rejected;
    case PdfDataConfigOutcome::UnknownStartMode: Show(engine, UnknownStartModeText); return ReadOutcome::Rejected;
  }
  device_ = *found.device;
  state.RealtimeRunning = false;
  state.DeviceState = RunStateStandby;
  state.FirstConnectPending = false;
  engine.MassStorageConnected();
  constexpr Pane pane = PdfDataSetupPane;
  engine.GetHost().ShowPane(pane);
  engine.Config().ConfigurationRead(engine, pane);
  return ReadOutcome::Read;
}

MassStorageConnect MassStorageSession::TryConnect(Engine& engine) {
  switch (ReadConfiguration(engine)) {
    case ReadOutcome::Read: return MassStorageConnect::Connected;
    case ReadOutcome::Refused: return MassStorageConnect::Refused;
    // Not found, a failed read and a rejected block all count as no mass-storage logger and turn
    // its mode off. A refusal returned above and leaves the mode as it was.
    default: break;
  }
  engine.State().MassStorageMode = false;
  return MassStorageConnect::NotFound;
}

void MassStorageSession::ReadProperties(Engine& engine) {
  if (downloading_) return;
  if (ReadConfiguration(engine) == ReadOutcome::Read) Show(engine, "Successful property acquisition");
}

bool MassStorageSession::WriteConfiguration(Engine& engine, const LocalTime& now) {
  // The flag is tested first, so during a download the device is not even opened; the user sees
  // the same text as for a missing logger.
  if (downloading_ || !OpenPdfDataLogger(devices_, *link_).device) {
    Show(engine, NotOpenedText);
    return false;
  }
  const bool written = WritePdfDataConfig(*link_, EncodePdfDataConfig(engine.State(), now));
  link_->Close();
  Show(engine, written ? "Successful synchronous configuration" : "Failed to write setting information");
  return written;
}

bool MassStorageSession::StartDownload(Engine& engine) {
  if (downloading_) return false;
  // The worker opens the logger itself; this only checks that it is there.
  const FoundLogger found = OpenPdfDataLogger(devices_, *link_);
  link_->Close();
  if (!found.device) {
    Show(engine, NotOpenedText);
    return false;
  }
  device_ = *found.device;
  // The worker gets a link of its own and a copy of the device's name, and
  // hands everything it learns to this thread through Post.
  auto task = [this, &engine, device = device_, link = std::shared_ptr<ScsiLink>(makeLink_())](std::stop_token stop) {
    const auto progress = [this, &engine](const std::string& text) {
      // The text is copied, since the posted call runs after the worker has moved on.
      tasks_.Post([&engine, text] {
        engine.State().ProgressText = text;
        engine.GetHost().UpdateDownloadDialog(text, false);
      });
    };
    PdfDataDownload download = OpenAndDownload(*link, device, progress, stop);
    tasks_.Post([this, &engine, download = std::move(download)]() mutable {
      OnDownloadEnded(engine, std::move(download));
    });
  };
  end_ = {};
  // Set before Run, because setting it afterwards could overwrite an end that had already been
  // handled and leave the session busy for good.
  downloading_ = true;
  engine.State().ProgressText = StartText;
  engine.GetHost().ShowDownloadDialog(StartText);
  if (!tasks_.Run(std::move(task))) {
    downloading_ = false;
    return false;
  }
  return true;
}

void MassStorageSession::OnDownloadEnded(Engine& engine, PdfDataDownload download) {
  downloading_ = false;
  LoggerState& state = engine.State();
  end_ = {};
  end_.finished = true;
  // Success and completeness are separate: a full table still counts as succeeded but not as
  // complete. An end other than Success or Failed would count as succeeded too, yet takes the
  // early return below.
  end_.succeeded = download.end != PdfDataDownload::End::Failed;
  end_.complete = end_.succeeded && !download.tableFull;
  if (download.end != PdfDataDownload::End::Success) {
    // A failed download leaves the readings in view as they were.
    state.ProgressText = download.finalText;
    engine.GetHost().UpdateDownloadDialog(download.finalText, true);
    end_.finish.text = download.finalText;
    return;
  }
  // Records beyond MaxReadings are dropped.
  const std::size_t count = std::min(download.records.size(), MaxReadings);
  for (std::size_t row = 0; row < count; ++row) {
    const PdfDataRecord& record = download.records[row];
    FormatRecordTime(record.time, false, state.ReadingTimes[row]);
    // Clears the whole row first, so that columns past the two filled here keep nothing from an
    // earlier download. A stored 253 becomes 25.3.
    state.ReadingValues[row] = {};
    state.ReadingValues[row][0] = static_cast<float>(record.first) / 10.0f;
    state.ReadingValues[row][1] = static_cast<float>(record.second) / 10.0f;
  }
  state.ReadingCount = static_cast<std::int32_t>(count);
  DecodeOutcome outcome;
  outcome.tableFull = download.tableFull;
  // Comes last, when the rows and their count are already in the state.
  end_.finish = FinishDownload(engine, SuccessTexts, outcome);
}

void MassStorageSession::OnWatchTimer(Engine& engine) {
  // Once the mode is off, the timer stops itself at its next tick.
  if (!engine.State().MassStorageMode) {
    engine.GetScheduler().KillTimer(TimerId::MassStorageWatch);
    return;
  }
  if (downloading_) return;
  const std::vector<std::string> present = devices_.FindDevices(PdfDataIdentity);
  // The logger is matched by device name, so another one of the same identity under a different
  // name does not keep the connection alive.
  if (std::find(present.begin(), present.end(), device_) == present.end()) engine.MassStorageLost();
}

}  // namespace tarvin
