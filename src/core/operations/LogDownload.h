#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/link/Frame.h"
#include "core/operations/DownloadPlan.h"
#include "core/operations/FinishDownload.h"
#include "core/operations/PacketResend.h"
#include "core/operations/RecordDecoding.h"
#include "core/state/Identity.h"

namespace tarvin {

class Engine;

// Where a download stands; one value at a time.
enum class DownloadPhase {
  Idle,
  Packets,        // 'X' packets arrive after the 'W' request
  ManualPackets,  // Willow's '\' manual-log packets
  LogQuery,       // waiting for the 'Z' answer
  Stream,         // raw bytes collect in DownloadBuffer
};

// How the last download ended, for the front ends.
struct DownloadEnd {
  bool finished = false;
  // The logger answered and its readings (possibly none) were handled.
  bool succeeded = false;
  // Nothing is known to be missing (a "no logs" answer is complete).
  bool complete = false;
  FinishResult finish;
};

// Which logs a download reads where the logger keeps manual logs beside the
// automatic ones (its plan has a manual-log layout); Ask puts the question.
enum class LogChoice { Ask, Auto, Manual };

// The Download command and every transfer style: packets, streams, the log
// query, manual logs; the timer 1 rule; FinishDownload at the end.
class LogDownload {
 public:
  // Starts the download of the connected logger. A logger with manual logs
  // is asked about Auto/Manu/Exit unless `choice` answers it. False when
  // nothing was sent.
  bool Start(Engine& engine, LogChoice choice = LogChoice::Ask);

  void OnReply(Engine& engine, const Reply& reply);
  void OnStreamBlock(Engine& engine, const Reply& block);
  void OnTimer(Engine& engine);
  // The link broke: the readings that arrived are kept and saved, marked
  // incomplete.
  void OnConnectionBroken(Engine& engine);
  // The user stopped the download: kept and saved as when the link breaks.
  // Nothing happens when no download runs.
  void Cancel(Engine& engine);

  bool Running() const { return phase_ != DownloadPhase::Idle; }
  const DownloadEnd& LastEnd() const { return end_; }

 private:
  void StartManual(Engine& engine);
  void OnPacket(Engine& engine, const Reply& reply);
  void OnManualPacket(Engine& engine, const Reply& reply);
  // The logger answered that it holds no logs.
  void EndWithoutLogs(Engine& engine, const char* text);
  // A packet of automatic or manual logs: checked, then decoded, or held
  // for the resend.
  void TakePacket(Engine& engine, const Reply& reply, const LogRecordLayout& layout);
  void OnResentPacket(Engine& engine, const Reply& reply, const LogRecordLayout& layout, bool takes);
  // The logger has sent its last packet, or fell silent: asks once more when
  // a packet failed its check or is missing, otherwise finishes.
  void EndFirstSending(Engine& engine);
  void ShowPacketProgress(Engine& engine, const std::string& text);
  // Decodes the held packets the logger did not send again (it fell silent,
  // or the download stopped) in their places, named as failed.
  void KeepHeldPackets(Engine& engine);
  void OnLogQueryAnswer(Engine& engine, const Reply& reply);
  void EndStream(Engine& engine);
  void Finish(Engine& engine, const FinishTexts& texts);
  void EndWithText(Engine& engine, const std::string& text, bool succeeded);
  // Ends the transfer where it stands, keeping what arrived.
  void StopEarly(Engine& engine);
  void NotePacket(Engine& engine, const Reply& reply);

  DownloadPhase phase_ = DownloadPhase::Idle;
  // The plan of the logger being downloaded, resolved when it starts.
  const DownloadPlan* plan_ = nullptr;
  bool dataArrived_ = false;
  // The log query's answer said the logger holds logs.
  bool logsAnnounced_ = false;
  TransferNotes notes_;
  DecodeOutcome outcome_;
  PacketResend resend_;
  DownloadEnd end_;
  // Who the logger said it was when the download started: its record is saved
  // under that identity whatever arrives meanwhile.
  Identity identity_;
};

}  // namespace tarvin
