/*
 * Runs a download from the request to the saved file, as phases that replies, stream blocks and
 * timer ticks move along. Start picks the plan and sends the request; packets are then decoded as
 * they arrive, while a stream is collected in DownloadBuffer and decoded by EndStream once it
 * falls silent. Packets that fail their check are held in resend_, and the logger is asked once
 * more for them after its first sending. Finish saves what arrived and EndWithText closes without
 * saving; both set the phase to Idle, after which late data is ignored. outcome_ and notes_ gather
 * the faults for the final text.
 */
#include "core/operations/LogDownload.h"

#include <algorithm>
#include <cstdio>

#include "core/base/LittleEndian.h"
#include "core/link/Requests.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/PacketCheck.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::uint32_t DownloadWaitMs = 2600;
constexpr std::uint32_t ManualReplyWaitMs = 1300;
constexpr std::uint32_t DownloadRetries = 2;
constexpr std::uint8_t PacketStreamCode = 88;
constexpr std::uint8_t LogQueryCode = 90;
constexpr std::uint8_t QueryStreamCode = 94;
// Equals PacketRecordsOffset plus PacketTrailerBytes, 21 + 5: a manual packet with no room for a
// record.
constexpr std::size_t ManualNoLogsLength = 26;

constexpr const char* AutoOrManualText = "Which logs do you want to download from the logger?";
constexpr const char* BrokenBeforeLogs = "\r\nThe connection was broken before the logger sent its logs.";
constexpr const char* CancelledBeforeLogs = "\r\nThe download was cancelled before the logger sent its logs.";
constexpr const char* NoLogsFound = "No logs were found.";
constexpr const char* LogsNotSent = "\r\nThe logger did not send its logs. Please try again.";

const FinishTexts PacketTexts{"\r\nSuccess.", "\r\nSuccess.", false};

// Both values are widened to long long, so formats must use %lld. A format with one placeholder
// ignores the second value, and text beyond 127 characters is cut off.
std::string Format(const char* format, std::int64_t a, std::int64_t b = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<long long>(a), static_cast<long long>(b));
  return text;
}

void ShowProgress(Engine& engine, const std::string& text) {
  engine.State().ProgressText = text;
  engine.GetHost().UpdateDownloadDialog(text, false);
}

void ClearTransferBuffers(LoggerState& s) {
  std::fill(s.DownloadBuffer.begin(), s.DownloadBuffer.end(), std::uint8_t{0});
  std::fill(s.RxFrame.begin(), s.RxFrame.end(), std::uint8_t{0});
}

}  // namespace

// Returns false without touching the earlier readings when the logger has no plan, cannot download
// now or the user cancels. The state is reset only after these checks.
bool LogDownload::Start(Engine& engine, LogChoice choice) {
  LoggerState& s = engine.State();
  // The mass-storage logger downloads through its own link.
  if (s.MassStorageMode) return engine.CanDownload() && engine.MassStorage().StartDownload(engine);
  const DownloadPlan* plan = DownloadPlanFor(engine.Families(), s);
  if (plan == nullptr || !engine.CanDownload()) return false;
  const DownloadStart* start = &plan->start;
  const bool keepsManualLogs = plan->manualPacketLayout != nullptr;
  // A caller that already chose Auto or Manual is not asked. For a logger without manual logs the
  // choice has no effect, and the ordinary download runs.
  if (keepsManualLogs && choice == LogChoice::Ask) {
    switch (engine.GetHost().AskThreeWay(AutoOrManualText, "Download", "Auto", "Manu")) {
      case ThreeWayAnswer::First: choice = LogChoice::Auto; break;
      case ThreeWayAnswer::Second: choice = LogChoice::Manual; break;
      case ThreeWayAnswer::Cancel: return false;
    }
  }
  plan_ = plan;
  s.DownloadByteCount = 0;
  s.ReadingCount = 0;
  // ChannelCount comes from the state, so it is capped at MaxChannels, which keeps the index
  // inside ChannelShown.
  for (std::size_t ch = 0; ch < std::min<std::size_t>(s.ChannelCount, MaxChannels); ++ch) s.ChannelShown[ch] = 1;
  s.PacketNumber = 0;
  s.PacketTotal = 0;
  outcome_ = {};
  notes_ = {};
  resend_.Reset();
  dataArrived_ = false;
  logsAnnounced_ = false;
  end_ = {};
  // Keeps the identity of the logger the download began with. Finish writes it back before saving,
  // so a change made to it during the transfer does not reach the file.
  identity_ = s;
  if (start->keepsExpectedReply) {
    ClearTransferBuffers(s);
  } else {
    // For a log query this holds only until the answer: OnLogQueryAnswer replaces it when it asks
    // for the stream.
    s.ExpectedReply = start->style == TransferStyle::LogQuery ? LogQueryCode : PacketStreamCode;
  }
  if (keepsManualLogs && choice == LogChoice::Manual) {
    StartManual(engine);
  } else {
    if (start->style == TransferStyle::LogQuery) {
      BuildLogQueryRequest(s);
      phase_ = DownloadPhase::LogQuery;
    } else {
      BuildDownloadRequest(s);
      phase_ = start->style == TransferStyle::Packets ? DownloadPhase::Packets : DownloadPhase::Stream;
    }
    engine.SendFrame();
    // OnTimer spends these retries while nothing has arrived, so the request goes out at most
    // three times before the download gives up.
    engine.SetRetryCount(DownloadRetries);
    engine.GetScheduler().StartTimer(TimerId::Download, DownloadWaitMs);
  }
  s.ProgressText = start->dialogText;
  engine.GetHost().ShowDownloadDialog(start->dialogText);
  return true;
}

// The first manual reply is awaited on the reply timer. The download timer takes over with the
// first packet, in NotePacket.
void LogDownload::StartManual(Engine& engine) {
  BuildManualDownloadRequest(engine.State());
  phase_ = DownloadPhase::ManualPackets;
  engine.SendFrame();
  engine.ArmReplyTimer(ManualReplyWaitMs, DownloadRetries);
}

// Each reply code counts only in the phase that asked for it. This drops packets that still arrive
// after a cancel, and keeps the answer to a real delete, which has the same code as the log
// query's, from being read as a query answer.
void LogDownload::OnReply(Engine& engine, const Reply& reply) {
  switch (reply.Code()) {
    case ReplyTo(RequestCode::Download):
      if (phase_ == DownloadPhase::Packets) OnPacket(engine, reply);
      break;
    case ReplyTo(RequestCode::ManualDownload):
      if (phase_ == DownloadPhase::ManualPackets) OnManualPacket(engine, reply);
      break;
    case ReplyTo(RequestCode::DeleteAuto):
      if (phase_ == DownloadPhase::LogQuery) OnLogQueryAnswer(engine, reply);
      break;
    default:
      break;
  }
}

// A packet is decoded where it was received; only a stream needs the
// download buffer.
void LogDownload::NotePacket(Engine& engine, const Reply& reply) {
  // While packets arrive this holds the size of the latest one, not a running sum as it does for a
  // stream.
  engine.State().DownloadByteCount = static_cast<std::int32_t>(reply.length);
  // The logger keeps sending without a request; timer 1 now only notices a
  // logger that stops before its last packet.
  dataArrived_ = true;
  engine.GetScheduler().StartTimer(TimerId::Download, DownloadWaitMs);
}

// The length decides what a reply is: an empty frame is ignored, one as long as an acknowledgement
// means that there are no logs, and anything else is taken as a packet.
void LogDownload::OnPacket(Engine& engine, const Reply& reply) {
  if (reply.length <= EmptyFrameLength) return;
  if (reply.length == AckLength) {
    EndWithoutLogs(engine, "No logs.");
    return;
  }
  if (plan_->packetLayout == nullptr) return;
  TakePacket(engine, reply, plan_->packetLayout(engine.State()));
}

void LogDownload::OnManualPacket(Engine& engine, const Reply& reply) {
  // Shorter replies are ignored before EndExchange, so the request stays open and can still be
  // answered or repeated.
  if (reply.length < ManualNoLogsLength) return;
  engine.EndExchange();
  if (reply.length == ManualNoLogsLength) {
    EndWithoutLogs(engine, "\r\nNo MANU logs.");
    return;
  }
  if (plan_->manualPacketLayout == nullptr) return;
  TakePacket(engine, reply, plan_->manualPacketLayout(engine.State()));
}

void LogDownload::EndWithoutLogs(Engine& engine, const char* text) {
  // Asked again, a logger that holds nothing now leaves what arrived.
  if (resend_.Asked()) {
    Finish(engine, PacketTexts);
  } else {
    EndWithText(engine, text, true);
  }
}

void LogDownload::ShowPacketProgress(Engine& engine, const std::string& text) {
  // Manual logs arrive without progress lines.
  if (phase_ == DownloadPhase::Packets) ShowProgress(engine, text);
}

// Handles automatic and manual packets alike. In the first sending a sound packet is decoded at
// once and a faulty one is held back. After the logger was asked again, every packet goes to
// OnResentPacket instead, which adds only those that resend_ accepts.
void LogDownload::TakePacket(Engine& engine, const Reply& reply, const LogRecordLayout& layout) {
  LoggerState& s = engine.State();
  NotePacket(engine, reply);
  const PacketFault fault = CheckPacket(reply.bytes, reply.length, layout);
  const std::uint32_t number = ReadU16(reply.bytes + PacketNumberOffset);
  const std::uint32_t total = ReadU16(reply.bytes + PacketTotalOffset);
  if (resend_.Asked()) {
    resend_.Resent(number);
    // A misshapen packet is turned down before resend_ sees it; one whose check byte alone is
    // wrong is left for resend_ to judge.
    OnResentPacket(engine, reply, layout,
                   fault != PacketFault::Shape && resend_.Takes(reply, number, fault == PacketFault::None));
    // The resend runs to its last packet, so nothing of it is left to reach
    // whatever comes next.
    if (outcome_.tableFull || number >= total) Finish(engine, PacketTexts);
    return;
  }
  if (fault != PacketFault::None) {
    resend_.Hold(reply);
    ShowPacketProgress(engine, Format("\r\nDownloading %lld packages, total %lld packages...", number, total));
    // A faulty last packet still marks the end of the first sending. Without this test the
    // download would wait for the timer.
    if (number >= total) EndFirstSending(engine);
    return;
  }
  // Both values are read before decoding changes them. If packet 5 follows packet 4 and
  // ReadingCount goes from 100 to 120, resend_ learns that packet 5 gave 20 readings; a repeat
  // leaves PacketNumber alone and is not noted twice.
  const std::int32_t lastNumber = s.PacketNumber;
  const std::int32_t before = s.ReadingCount;
  outcome_.Merge(DecodePacketRecords(s, {reply.bytes, reply.length}, layout));
  if (static_cast<std::int32_t>(number) > lastNumber) resend_.Decoded(number, s.ReadingCount - before);
  ShowPacketProgress(engine,
                     Format("\r\nDownloading %lld packages, total %lld packages...", s.PacketNumber, s.PacketTotal));
  // With the table full, sending packets again could add nothing, so the download ends without
  // asking.
  if (outcome_.tableFull) {
    Finish(engine, PacketTexts);
  } else if (s.PacketNumber >= s.PacketTotal) {
    EndFirstSending(engine);
  }
}

void LogDownload::OnResentPacket(Engine& engine, const Reply& reply, const LogRecordLayout& layout, bool takes) {
  LoggerState& s = engine.State();
  const std::uint32_t number = ReadU16(reply.bytes + PacketNumberOffset);
  if (takes) {
    const std::int32_t before = s.ReadingCount;
    // ReadingsBefore tells how many readings belong ahead of this packet, so a mended packet 3
    // lands between those of packets 2 and 4 and the readings stay in order.
    outcome_.Merge(DecodeResentPacket(s, {reply.bytes, reply.length}, layout, resend_.ReadingsBefore(number)));
    resend_.Decoded(number, s.ReadingCount - before);
  }
  ShowPacketProgress(engine, Format("\r\nDownloading %lld packages again, total %lld packages...", number,
                                    ReadU16(reply.bytes + PacketTotalOffset)));
}

// Reached after the last packet, or when the logger falls silent with packets still held. It
// either finishes or starts the one extra round.
void LogDownload::EndFirstSending(Engine& engine) {
  if (!resend_.WorthAsking(engine.State().PacketTotal)) {
    Finish(engine, PacketTexts);
    return;
  }
  // Asked again, the logger sends every packet once more.
  resend_.Ask();
  dataArrived_ = false;
  // No retries are left for the second round: if the logger stays silent, OnTimer ends the
  // download with what there is. No builder runs here, so the frame sent is the one already in the
  // state.
  engine.SetRetryCount(0);
  engine.SendFrame();
  engine.GetScheduler().StartTimer(TimerId::Download, DownloadWaitMs);
  ShowProgress(engine, "\r\nAsking the logger again for the packages that failed their check...");
}

void LogDownload::OnLogQueryAnswer(Engine& engine, const Reply& reply) {
  LoggerState& s = engine.State();
  // Stopped for every kind of answer; only the branch that asks for the stream starts it again.
  engine.GetScheduler().KillTimer(TimerId::Download);
  // An acknowledgement with status 0 means no logs and is a success. Status 1 means that logs
  // exist, and any other status or length is a failure.
  if (reply.length == AckLength && reply.Status() == 0) {
    EndWithText(engine, "No logs.", true);
    return;
  }
  if (reply.length != AckLength || reply.Status() != 1) {
    EndWithText(engine, "\r\nFailed.", false);
    return;
  }
  s.ReadingCount = 0;
  // OnStreamBlock appends at DownloadByteCount, so it must be 0 before the first block.
  s.DownloadByteCount = 0;
  ClearTransferBuffers(s);
  s.ExpectedReply = QueryStreamCode;
  // Set before the request is sent, because OnStreamBlock drops blocks that come in any other
  // phase.
  phase_ = DownloadPhase::Stream;
  dataArrived_ = false;
  logsAnnounced_ = true;
  BuildStreamStartRequest(s);
  engine.SendFrame();
  engine.GetScheduler().StartTimer(TimerId::Download, DownloadWaitMs);
  ShowProgress(engine, "\r\nDownloading......");
}

void LogDownload::OnStreamBlock(Engine& engine, const Reply& block) {
  if (phase_ != DownloadPhase::Stream) return;
  LoggerState& s = engine.State();
  const auto held = static_cast<std::size_t>(std::clamp<std::int32_t>(s.DownloadByteCount, 0, DownloadBufferSize));
  // Copies no more than fits: with 10 bytes free, a block of 64 gives 10. `held` never exceeds the
  // buffer size, so the subtraction cannot wrap.
  const std::size_t n = std::min(block.length, DownloadBufferSize - held);
  std::copy_n(block.bytes, n, s.DownloadBuffer.begin() + static_cast<std::ptrdiff_t>(held));
  s.DownloadByteCount = static_cast<std::int32_t>(held + n);
  dataArrived_ = true;
  // A block that fills the buffer exactly is no overflow yet; only bytes that found no room set
  // the flag and end the stream.
  if (n < block.length) {
    notes_.bufferOverflow = true;
    EndStream(engine);
    return;
  }
  ShowProgress(engine, Format("Downloading data: %lld bytes ...", s.DownloadByteCount));
}

// Decides what silence means: try the request again, end a stream, ask for held packets, or close
// with what arrived.
void LogDownload::OnTimer(Engine& engine) {
  if (phase_ == DownloadPhase::Idle) {
    engine.GetScheduler().KillTimer(TimerId::Download);
    return;
  }
  // Data since the last tick buys the logger another period. It counts as silent only at a tick
  // that finds the flag still cleared by the one before.
  if (dataArrived_) {
    dataArrived_ = false;
    return;
  }
  LoggerState& s = engine.State();
  // Packets are judged by PacketNumber, which a held packet does not raise, and the other phases
  // by the bytes collected.
  const bool nothingYet = phase_ == DownloadPhase::Packets || phase_ == DownloadPhase::ManualPackets
                              ? s.PacketNumber == 0
                              : s.DownloadByteCount < 1;
  if (nothingYet && engine.RetryCount() > 0) {
    engine.SetRetryCount(engine.RetryCount() - 1);
    engine.SendFrame();
    return;
  }
  // A stream has no last packet, so silence is its normal ending and not a fault. An unanswered
  // log query ends the same way, with no bytes.
  if (phase_ == DownloadPhase::Stream || phase_ == DownloadPhase::LogQuery) {
    EndStream(engine);
    return;
  }
  // Silence before the last packet still leads to one more request if packets are held. Asked()
  // prevents a further round when the logger falls silent again.
  if (!resend_.Asked() && resend_.WorthAsking(s.PacketTotal)) {
    EndFirstSending(engine);
    return;
  }
  // Held packets may be the only source of readings, so they are added before ReadingCount decides
  // between saving and giving up.
  KeepHeldPackets(engine);
  if (s.ReadingCount > 0) {
    notes_.loggerWentSilent = true;
    Finish(engine, PacketTexts);
  } else {
    EndWithText(engine, LogsNotSent, false);
  }
}

// Falls back on the faulty copies that no good one replaced. OnTimer and StopEarly call it before
// they look at ReadingCount, and Finish calls it again; packets noted as decoded the first time
// are passed over.
void LogDownload::KeepHeldPackets(Engine& engine) {
  // The layout depends on the phase, so this must run before the phase becomes Idle; for a stream
  // it does nothing.
  const auto layoutOf = phase_ == DownloadPhase::Packets         ? plan_->packetLayout
                        : phase_ == DownloadPhase::ManualPackets ? plan_->manualPacketLayout
                                                                 : nullptr;
  if (layoutOf == nullptr) return;
  LoggerState& s = engine.State();
  const LogRecordLayout layout = layoutOf(s);
  for (const std::vector<std::uint8_t>* packet : resend_.NotSentAgain()) {
    const std::uint32_t number = ReadU16(packet->data() + PacketNumberOffset);
    // Only a whole packet whose check byte alone disagrees tells where its
    // records lie; a repeat of one kept already adds nothing.
    if (resend_.IsDecoded(number) || CheckPacket(packet->data(), packet->size(), layout) != PacketFault::CheckByte)
      continue;
    const std::int32_t before = s.ReadingCount;
    outcome_.Merge(DecodeResentPacket(s, *packet, layout, resend_.ReadingsBefore(number)));
    resend_.Decoded(number, s.ReadingCount - before);
    // The packet is named as failed only if it brought readings, because the note tells the user
    // that its readings were kept.
    if (s.ReadingCount > before) outcome_.failedPackets.push_back(number);
  }
}

// Ends a stream that fell silent, overflowed the buffer or was stopped early. The reasons for
// having no data are tested from the most specific to the plain "No logs were found."
void LogDownload::EndStream(Engine& engine) {
  LoggerState& s = engine.State();
  engine.GetScheduler().KillTimer(TimerId::Download);
  s.ExpectedReply = 0;
  phase_ = DownloadPhase::Idle;
  const StreamEnding* ending = plan_ != nullptr ? plan_->ending : nullptr;
  // A plan without an ending has no way to decode, so it counts as no data, while an ending
  // without a test always has data. With UpTo21Bytes, 21 bytes mean no logs and 22 are decoded.
  const bool noData = ending == nullptr || (ending->noData && ending->noData(s.DownloadByteCount));
  // A broken or cancelled transfer proves nothing about what the logger holds, so it must not be
  // reported as "no logs".
  if (noData && (notes_.connectionBroken || notes_.cancelled)) {
    EndWithText(engine, notes_.cancelled ? CancelledBeforeLogs : BrokenBeforeLogs, false);
    return;
  }
  if (noData && logsAnnounced_ && s.DownloadByteCount < 1) {
    // It said it holds logs and then sent nothing: a failure, not "none".
    EndWithText(engine, LogsNotSent, false);
    return;
  }
  if (noData) {
    EndWithText(engine, NoLogsFound, true);
    return;
  }
  if (ending->announcesBytes) {
    const std::string text = Format("Received total data: %lld bytes!", s.DownloadByteCount);
    s.ProgressText = text;
    engine.GetHost().UpdateDownloadDialog(text, true);
  }
  outcome_.Merge(ending->decode(s));
  Finish(engine, {ending->successText, ending->emptyText, ending->resetsDeviceState});
}

// Closes a download that may have readings. The order matters: held packets need the phase, the
// rejected count needs the held packets settled, and FinishDownload needs both the restored
// identity and the final outcome.
void LogDownload::Finish(Engine& engine, const FinishTexts& texts) {
  engine.GetScheduler().KillTimer(TimerId::Download);
  KeepHeldPackets(engine);
  phase_ = DownloadPhase::Idle;
  static_cast<Identity&>(engine.State()) = identity_;
  // Counted after KeepHeldPackets, so that packets whose readings were kept after all can be told
  // from those left out.
  outcome_.rejectedPackets = resend_.Unmended();
  end_.finish = FinishDownload(engine, texts, outcome_, notes_);
  end_.finished = true;
  // A download without readings has nothing to save and still succeeds; with readings, success
  // depends on the save.
  end_.succeeded = end_.finish.saved || engine.State().ReadingCount == 0;
  end_.complete = end_.finish.complete;
}

// Ends a download that has nothing to save: no file is written, and the text stands without the
// notes on faults. `succeeded` separates a logger without logs from a transfer that failed.
void LogDownload::EndWithText(Engine& engine, const std::string& text, bool succeeded) {
  LoggerState& s = engine.State();
  engine.GetScheduler().KillTimer(TimerId::Download);
  s.ExpectedReply = 0;
  phase_ = DownloadPhase::Idle;
  s.ProgressText = text;
  engine.GetHost().UpdateDownloadDialog(text, true);
  // Starts from an empty result, so no path or saved flag can remain from before.
  end_ = {};
  end_.finished = true;
  end_.succeeded = succeeded;
  end_.complete = succeeded;
  end_.finish.text = text;
}

// Needs no phase test of its own, since StopEarly returns at once when nothing is running.
void LogDownload::OnConnectionBroken(Engine& engine) {
  notes_.connectionBroken = true;
  StopEarly(engine);
}

void LogDownload::Cancel(Engine& engine) {
  if (phase_ == DownloadPhase::Idle) return;
  notes_.cancelled = true;
  StopEarly(engine);
}

// The caller sets its flag in notes_ first, because that flag picks the text here and in
// EndStream. Readings that arrived before the stop are saved as an incomplete download.
void LogDownload::StopEarly(Engine& engine) {
  LoggerState& s = engine.State();
  const char* beforeLogs = notes_.cancelled ? CancelledBeforeLogs : BrokenBeforeLogs;
  switch (phase_) {
    case DownloadPhase::Idle:
      return;
    case DownloadPhase::LogQuery:
      EndWithText(engine, beforeLogs, false);
      return;
    case DownloadPhase::Packets:
    case DownloadPhase::ManualPackets:
      // A manual download may still be waiting for its first reply, so the open exchange is closed
      // before the result is settled.
      engine.EndExchange();
      notes_.stoppedAt = s.PacketNumber > 0 ? Format("after packet %lld of %lld", s.PacketNumber, s.PacketTotal)
                                            : "before the first packet";
      KeepHeldPackets(engine);
      if (s.ReadingCount > 0) {
        Finish(engine, PacketTexts);
      } else {
        EndWithText(engine, beforeLogs, false);
      }
      return;
    case DownloadPhase::Stream:
      // Must be set before EndStream, which goes on to decode the bytes received so far and to
      // build the final text from these notes.
      notes_.stoppedAt = Format("after %lld bytes", s.DownloadByteCount);
      EndStream(engine);
      return;
  }
}

}  // namespace tarvin
