/*
 * Runs the session with one logger by routing what comes in and deciding which commands are open.
 * Received blocks are copied into the state's RxFrame and then go to the WiFi hook, to
 * identification or to the family's handler, depending on WifiRouting and connected_. Timer ticks
 * go to the hook that owns the timer or to the reply timer's own logic. Handlers and hooks change
 * the shared LoggerState, so the engine compares the streaming mode with it again after sending,
 * dispatching and disconnecting. The enable rules at the end read that same state and the family's
 * profile.
 */
#include "core/session/Engine.h"

#include <algorithm>

#include "core/session/FamilyHandler.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// Shared by every engine as the hooks in force until others are set. The hook pointers are
// therefore never null, and the dispatch code calls through them without a check.
DownloadHooks noDownloads;
ConfigHooks noConfig;
AccessoryHooks noAccessories;
MassStorageHooks noMassStorage;

// The two limits apply to blocks outside a stream: 1 byte is dropped untraced, 2 to 9 bytes from a
// connected logger are traced but not dispatched, and 10 or more reach the handler.
constexpr std::size_t MinConnectedBlock = 10;
constexpr std::size_t MinDeliveredBlock = 2;

}  // namespace

Engine::Engine(LoggerState& state, Transport& transport, Scheduler& scheduler, Host& host, PortSource& ports,
               const FamilyTable& families)
    : state_(state),
      transport_(transport),
      scheduler_(scheduler),
      host_(host),
      ports_(ports),
      families_(families),
      downloads_(&noDownloads),
      config_(&noConfig),
      accessories_(&noAccessories),
      massStorage_(&noMassStorage) {
  scheduler_.SetTimerListener(this);
}

// Takes the engine off the scheduler so that no later tick reaches a destroyed object; the
// scheduler must therefore outlive the engine.
Engine::~Engine() { scheduler_.SetTimerListener(nullptr); }

void Engine::SetDownloadHooks(DownloadHooks* hooks) { downloads_ = hooks ? hooks : &noDownloads; }
void Engine::SetConfigHooks(ConfigHooks* hooks) { config_ = hooks ? hooks : &noConfig; }
void Engine::SetAccessoryHooks(AccessoryHooks* hooks) { accessories_ = hooks ? hooks : &noAccessories; }
void Engine::SetMassStorageHooks(MassStorageHooks* hooks) { massStorage_ = hooks ? hooks : &noMassStorage; }

void Engine::SendFrame() {
  // TxLength is signed: a negative value becomes 0 and one above FrameBufferSize is cut to it,
  // before it serves as a byte count.
  const std::size_t n = std::clamp<std::int32_t>(state_.TxLength, 0, static_cast<std::int32_t>(FrameBufferSize));
  // The transport must know the mode before the request leaves, as the answer may already be
  // stream data.
  SyncStreaming();
  transport_.Send(state_.TxFrame.data(), n);
  AddTrace(TraceDirection::Write, state_.TxFrame.data(), n);
}

void Engine::SendRaw(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> traced) {
  transport_.Send(bytes.data(), bytes.size());
  AddTrace(TraceDirection::Write, traced.data(), traced.size());
}

void Engine::ArmReplyTimer(std::uint32_t periodMs, std::uint32_t retries, std::string_view unanswered) {
  retryCount_ = retries;
  // Copied into a string, so the caller's text need not outlive this call.
  unanswered_ = unanswered;
  scheduler_.StartTimer(TimerId::Reply, periodMs);
}

void Engine::EndExchange() {
  scheduler_.KillTimer(TimerId::Reply);
  host_.HideConnectProgress();
}

void Engine::SetTraceEnabled(bool on) {
  traceEnabled_ = on;
  if (on) trace_.Clear();
}

void Engine::AddTrace(TraceDirection direction, const std::uint8_t* bytes, std::size_t n) {
  if (!traceEnabled_) return;
  bool cleared = false;
  const std::vector<TraceRow> rows = trace_.Add(direction, bytes, n, scheduler_.Now(), cleared);
  host_.TraceRowsAdded(rows, cleared);
}

// Tells the transport only when the mode changes. Without a connection or a handler the mode
// counts as not streaming, so a call after connected_ is cleared switches it off.
void Engine::SyncStreaming() {
  const FamilyProfile* profile = connected_ ? Profile() : nullptr;
  const FamilyHandler* handler = profile != nullptr ? profile->handler : nullptr;
  const bool streaming = handler != nullptr && handler->IsStreaming(state_);
  if (streaming != streaming_) {
    streaming_ = streaming;
    transport_.SetStreaming(streaming);
  }
}

void Engine::OnBlock(const std::uint8_t* data, std::size_t length) {
  // The port hands over at most one frame buffer at a time; a longer block
  // is handled in buffer-sized pieces rather than written past RxFrame.
  while (length > 0) {
    const std::size_t n = std::min(length, FrameBufferSize);
    std::copy_n(data, n, state_.RxFrame.begin());
    HandleBlock(n);
    data += n;
    length -= n;
  }
}

// The Reply points into RxFrame, which the next piece overwrites; a handler must copy whatever it
// wants to keep.
void Engine::HandleBlock(std::size_t n) {
  state_.RxLength = static_cast<std::int32_t>(n);
  const Reply block{state_.RxFrame.data(), n};
  // Comes before every other test, so WiFi blocks of any length pass even without a connection,
  // and are not traced here.
  if (state_.WifiRouting) {
    accessories_->OnWifiBlock(*this, block);
    return;
  }
  const FamilyProfile* profile = connected_ ? Profile() : nullptr;
  const FamilyHandler* handler = profile != nullptr ? profile->handler : nullptr;
  // Stream data comes in pieces of any size, single bytes included; every
  // other block is meant to be a frame.
  const bool streaming = handler != nullptr && handler->IsStreaming(state_);
  if (n < MinDeliveredBlock && !streaming) return;
  AddTrace(TraceDirection::Read, state_.RxFrame.data(), n);
  if (!connected_) {
    Identify(n);
    return;
  }
  if (handler == nullptr) {
    if (n >= MinConnectedBlock) host_.MessageBox("Unknown logger type!", MessageIcon::Stop);
    return;
  }
  if (n < MinConnectedBlock && !streaming) return;
  handler->OnBlock(*this, block);
  // The reply just handled may have started or ended a stream.
  SyncStreaming();
}

void Engine::OnPortError() {
  if (connected_) {
    UnplugRule();
    return;
  }
  // Before a logger answered this is as good as silence: the reply timer
  // moves on to the next speed or port.
  transport_.StopReader();
}

void Engine::UnplugRule() {
  transport_.StopReader();
  connected_ = false;
  // A download cut short says so itself, with what it saved and what is
  // missing: one message rather than a second box over it.
  const bool downloading = downloads_->Downloading();
  downloads_->OnConnectionBroken(*this);
  SyncStreaming();
  if (!downloading) host_.MessageBox("The USB cable was unplugged and the connection was broken!", MessageIcon::Stop);
}

void Engine::Disconnect() {
  // An exchange still waiting would otherwise reopen the port on its next tick.
  EndExchange();
  transport_.ClosePort();
  if (state_.MassStorageMode) MassStorageLost();
  connected_ = false;
  SyncStreaming();
}

void Engine::MassStorageConnected() {
  connected_ = true;
  ForgetLimitsRead();
  state_.MassStorageMode = true;
  scheduler_.StartTimer(TimerId::MassStorageWatch, MassStorageWatchMs);
}

void Engine::ForgetLimitsRead() {
  state_.ReadLimits = {};
  state_.ReadLimitsSerial = {};
}

// Stops the watch first, so no further tick looks for a logger that is gone.
void Engine::MassStorageLost() {
  scheduler_.KillTimer(TimerId::MassStorageWatch);
  state_.MassStorageMode = false;
  connected_ = false;
}

void Engine::ChoosePort(const std::string& port) {
  state_.PortPath = port;
  state_.PortChosenByUser = true;
}

void Engine::RunPropertyCommand() {
  const FamilyProfile* profile = Profile();
  host_.ShowPane(profile != nullptr ? profile->setupPane : Pane::Setup);
  if (state_.MassStorageMode) {
    massStorage_->ReadProperties(*this);
    return;
  }
  if (profile != nullptr && profile->handler != nullptr) profile->handler->StartProperty(*this);
}

void Engine::OnTimer(TimerId timer) {
  switch (timer) {
    case TimerId::Download: downloads_->OnDownloadTimer(*this); break;
    case TimerId::Reply: ReplyTimerTick(); break;
    case TimerId::Realtime: downloads_->OnRealtimeTimer(*this); break;
    case TimerId::MassStorageWatch: massStorage_->OnWatchTimer(*this); break;
    case TimerId::Accessory: accessories_->OnAccessoryTimer(*this); break;
  }
  // Whichever hook ran may have started or ended a stream.
  SyncStreaming();
}

bool Engine::IsIdle() const {
  return connected_ && !state_.RealtimeRunning && state_.DeviceState == RunStateStandby;
}

bool Engine::CanConnect() const { return !connected_ && !state_.RealtimeRunning; }
bool Engine::CanDisconnect() const { return connected_ && !state_.RealtimeRunning; }

const FamilyProfile* Engine::Profile() const { return families_.Find(state_.LoggerFamily); }

// Looks at the profile and device type, not at the connection; the rules below add that test
// themselves.
bool Engine::Offers(FamilyCommand command) const {
  const FamilyProfile* profile = Profile();
  return profile != nullptr && profile->Supports(command, state_.DeviceTypeCode);
}

bool Engine::CanDelete() const { return IsIdle() && Offers(FamilyCommand::Delete); }
bool Engine::CanRealtime() const { return IsIdle() && Offers(FamilyCommand::Realtime); }
bool Engine::CanStopRealtime() const { return connected_ && state_.DeviceState == RunStateRealtime; }

// For a connected logger that offers LoggingModes, exactly one of CanLog and CanStandby holds, as
// they test DeviceState in opposite ways.
bool Engine::CanLog() const {
  return connected_ && state_.DeviceState == RunStateStandby && Offers(FamilyCommand::LoggingModes);
}

bool Engine::CanStandby() const {
  return connected_ && state_.DeviceState != RunStateStandby && Offers(FamilyCommand::LoggingModes);
}

bool Engine::CanStopLogging() const { return CanLog(); }

bool Engine::CanChannelsSetup() const {
  return connected_ && !state_.RealtimeRunning && Offers(FamilyCommand::ChannelsSetup);
}

bool Engine::CanGprsSetup() const { return connected_ && Offers(FamilyCommand::GprsSetup); }
bool Engine::CanCalibrate() const { return connected_ && Offers(FamilyCommand::Calibrate); }
bool Engine::CanWifiSetup() const { return connected_ && !state_.RealtimeRunning; }

}  // namespace tarvin
