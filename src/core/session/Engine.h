#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/AuditEvent.h"
#include "core/link/Frame.h"
#include "core/link/SerialTrace.h"
#include "core/link/PortSource.h"
#include "core/link/Transport.h"
#include "core/session/AccessoryHooks.h"
#include "core/session/ConfigHooks.h"
#include "core/session/DownloadHooks.h"
#include "core/session/FamilyProfile.h"
#include "core/session/Host.h"
#include "core/session/MassStorageHooks.h"
#include "core/session/Scheduler.h"

namespace tarvin {

struct LoggerState;

// The line speeds, in the order a port is tried.
inline constexpr std::array<std::uint32_t, 5> ConnectBauds{19200, 38400, 115200, 9600, 57600};
inline constexpr std::uint32_t IdentReplyWaitMs = 1300;
inline constexpr std::string_view UnansweredRequestText = "The logger did not answer.";
inline constexpr std::size_t MaxPortCount = 80;

// The session with one serial logger: connection state, the reply timer,
// the receive handler and the dispatch of replies to the logger's family.
// The window, the CLI and the tests drive the same engine; everything runs on
// one thread (the front end hands blocks and timer ticks over to it).
class Engine : public TransportSink, public TimerListener {
 public:
  Engine(LoggerState& state, Transport& transport, Scheduler& scheduler, Host& host, PortSource& ports,
         const FamilyTable& families);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Plug-in points for the other parts of the session; nullptr restores the
  // do-nothing default.
  void SetDownloadHooks(DownloadHooks* hooks);
  void SetConfigHooks(ConfigHooks* hooks);
  void SetAccessoryHooks(AccessoryHooks* hooks);
  void SetMassStorageHooks(MassStorageHooks* hooks);
  DownloadHooks& Downloads() { return *downloads_; }
  ConfigHooks& Config() { return *config_; }
  AccessoryHooks& Accessories() { return *accessories_; }
  MassStorageHooks& MassStorage() { return *massStorage_; }
  // The audit trail the session writes to; without one nothing is recorded.
  void SetAuditSink(AuditSink* sink) { audit_ = sink; }
  // Records a change the user makes to the logger before it is sent; false
  // when it must not go ahead (a reason is required and none was given).
  bool AuditChange(const AuditEvent& event) { return audit_ == nullptr || audit_->RecordChange(event); }
  void Audit(const AuditEvent& event) {
    if (audit_ != nullptr) audit_->Record(event);
  }

  // Commands.
  void Connect();
  void Disconnect();
  // The port dialog's choice: every later attempt starts at this port at 19,200.
  void ChoosePort(const std::string& port);
  // Shows the family's setup pane and starts reading its configuration.
  void RunPropertyCommand();
  // The mass-storage logger is the logger in view: connected without a
  // serial port, and watched until it is unplugged.
  void MassStorageConnected();
  // It was unplugged: no longer connected, without a message.
  void MassStorageLost();
  // Serial Trace switch: switching on empties the trace.
  void SetTraceEnabled(bool on);
  bool TraceEnabled() const { return traceEnabled_; }
  const SerialTrace& Trace() const { return trace_; }

  // Command enable rules shared by the window and the CLI.
  bool Connected() const { return connected_; }
  // The logger answered the identification with 'R' and status 1. A reply
  // with another code leaves the session connected without knowing who answered.
  bool IdentityConfirmed() const { return connected_ && identityConfirmed_; }
  bool IsIdle() const;  // connected, no realtime sampling, DeviceState 2
  bool CanConnect() const;
  bool CanDisconnect() const;
  bool CanChoosePort() const { return !connected_; }
  bool CanProperty() const { return IsIdle(); }
  // Idle and no reply awaited: a download started while one is (the channel
  // setup read after connecting) would take that reply for its data.
  bool CanDownload() const;
  bool CanDelete() const;
  bool CanRealtime() const;
  bool CanStopRealtime() const;
  bool CanLog() const;
  bool CanStandby() const;
  bool CanStopLogging() const;
  bool CanRestoreFactory() const { return connected_; }
  bool CanChannelsSetup() const;
  bool CanGprsSetup() const;
  bool CanCalibrate() const;
  bool CanWifiSetup() const;

  // Sends TxFrame/TxLength (and traces it). Never waits for the reply.
  void SendFrame();
  // Sends bytes outside the frame envelope (the WiFi module's text commands);
  // the trace shows `traced`, which may mask a secret.
  void SendRaw(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> traced);
  // Arms timer 2: on each tick without an answer TxFrame is resent while
  // retries last, then the connection fallback takes over. A connected
  // logger that never answers is reported with `unanswered`, which says what
  // went unanswered ("The logger did not answer the configuration read.").
  void ArmReplyTimer(std::uint32_t periodMs, std::uint32_t retries,
                     std::string_view unanswered = UnansweredRequestText);
  // What an accepted reply does first: kill timer 2, hide the progress window.
  void EndExchange();
  std::uint32_t RetryCount() const { return retryCount_; }
  void SetRetryCount(std::uint32_t count) { retryCount_ = count; }

  // The profile of the logger in view; nullptr when its family has none.
  const FamilyProfile* Profile() const;
  const FamilyTable& Families() const { return families_; }
  // Whether the logger in view offers the command (its profile says so).
  bool Offers(FamilyCommand command) const;

  LoggerState& State() { return state_; }
  const LoggerState& State() const { return state_; }
  Host& GetHost() { return host_; }
  Scheduler& GetScheduler() { return scheduler_; }

  std::size_t PortIndex() const { return portIndex_; }

  // Transport side: one block at a time, on the engine's thread.
  void OnBlock(const std::uint8_t* data, std::size_t length) override;
  void OnPortError() override;
  void OnTimer(TimerId timer) override;

 private:
  void HandleBlock(std::size_t n);
  void Identify(std::size_t n);
  void UnplugRule();
  void ConnectSequence();
  bool OpenAttemptPort(std::vector<std::string>& failures);
  bool OpenAt(const std::string& port, std::uint32_t baud, std::vector<std::string>* failures);
  void StartIdentification(std::uint32_t retries);
  void ReplyTimerTick();
  void MoveToNextPortOrGiveUp();
  void AddTrace(TraceDirection direction, const std::uint8_t* bytes, std::size_t n);
  void SyncStreaming();
  void MarkBaud(std::uint32_t baud);
  // A new connection: limits read over an earlier one may be out of date.
  void ForgetLimitsRead();

  LoggerState& state_;
  Transport& transport_;
  Scheduler& scheduler_;
  Host& host_;
  PortSource& ports_;
  const FamilyTable& families_;
  DownloadHooks* downloads_;
  ConfigHooks* config_;
  AccessoryHooks* accessories_;
  MassStorageHooks* massStorage_;
  AuditSink* audit_ = nullptr;

  bool connected_ = false;
  bool identityConfirmed_ = false;
  std::vector<std::string> portList_;
  std::size_t portIndex_ = 0;
  std::uint32_t retryCount_ = 0;
  std::string unanswered_{UnansweredRequestText};
  std::array<bool, ConnectBauds.size()> baudTried_{};
  bool traceEnabled_ = false;
  SerialTrace trace_;
  bool streaming_ = false;
};

}  // namespace tarvin
