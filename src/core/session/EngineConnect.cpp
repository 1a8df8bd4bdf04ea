// The Connect command: candidate ports, the line speeds, identification and
// the reply timer rule that every request shares.
#include <algorithm>

#include "core/link/Identification.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr const char* NoLoggerText =
    "Connect failed: not search the logger,please check drive instal or logger connect state.";

std::string ProgressText(const LoggerState& state) {
  return "Connect to the logger. COM:" + state.PortPath + ", Baud:" + std::to_string(state.BaudRate);
}

}  // namespace

// The mass-storage logger is looked for first, and serial ports are listed only on NotFound.
// Refused returns without a message because the hook has already shown the reason.
void Engine::Connect() {
  switch (massStorage_->TryConnect(*this)) {
    case MassStorageConnect::Connected: host_.MessageBox("Connect USB Success", MessageIcon::None); return;
    case MassStorageConnect::Refused: return;
    case MassStorageConnect::NotFound: break;
  }
  portList_ = ports_.EnumeratePorts();
  if (portList_.size() > MaxPortCount) portList_.resize(MaxPortCount);
  portIndex_ = 0;
  if (portList_.empty()) {
    host_.MessageDialog(NoDevicesText);
    return;
  }
  ConnectSequence();
}

// A failed open adds a line to failures only when the transport gave a detail, so the list can be
// shorter than the number of attempts. Passing null skips the collecting.
bool Engine::OpenAt(const std::string& port, std::uint32_t baud, std::vector<std::string>* failures) {
  const OpenResult result = transport_.OpenPort(port, baud);
  if (!result && failures != nullptr && !result.detail.empty()) failures->push_back(port + ": " + result.detail);
  return static_cast<bool>(result);
}

bool Engine::OpenAttemptPort(std::vector<std::string>& failures) {
  // The port that worked earlier in this run comes first, at the speed that worked.
  if (!state_.FirstConnectPending && !state_.PortPath.empty() &&
      OpenAt(state_.PortPath, static_cast<std::uint32_t>(state_.BaudRate), &failures)) {
    return true;
  }
  // The remembered speed belonged to the remembered port. BaudRate must match the speed opened
  // below, since ProgressText and MarkBaud read it afterwards.
  state_.BaudRate = static_cast<std::int32_t>(ConnectBauds[0]);
  if (state_.PortChosenByUser && OpenAt(state_.PortPath, ConnectBauds[0], &failures)) return true;
  // The loop resumes at portIndex_ rather than 0 and leaves it on the port that opened, which lets
  // MoveToNextPortOrGiveUp step past that port.
  for (; portIndex_ < portList_.size(); ++portIndex_) {
    state_.PortPath = portList_[portIndex_];
    if (OpenAt(state_.PortPath, ConnectBauds[0], &failures)) return true;
  }
  return false;
}

void Engine::ConnectSequence() {
  std::vector<std::string> failures;
  if (!OpenAttemptPort(failures)) {
    std::string text = "\r\n Connect failed: port ";
    for (std::size_t i = 0; i < portList_.size(); ++i) text += (i == 0 ? "" : ",") + portList_[i];
    text += " can not be opened.";
    for (const std::string& failure : failures) text += "\r\n" + failure;
    host_.MessageDialog(text);
    return;
  }
  // One resend is allowed at the opening speed. The marks are then cleared for this port and the
  // speed in use is marked, so ReplyTimerTick does not pick it again.
  StartIdentification(1);
  baudTried_.fill(false);
  MarkBaud(static_cast<std::uint32_t>(state_.BaudRate));
}

void Engine::StartIdentification(std::uint32_t retries) {
  state_.TxFrame.fill(0);
  const std::array<char, SerialLength> noSerial{};
  state_.TxLength = static_cast<std::int32_t>(BuildFrame(state_.TxFrame, noSerial, IdentRequestCode));
  // The reader runs before the request goes out, so a quick reply finds a receiver.
  transport_.StartReader(*this);
  SendFrame();
  ArmReplyTimer(IdentReplyWaitMs, retries);
  state_.DeviceState = RunStateStandby;
  host_.ShowConnectProgress(ProgressText(state_));
  state_.ConfigReadPending = true;
}

void Engine::MarkBaud(std::uint32_t baud) {
  const auto at = std::find(ConnectBauds.begin(), ConnectBauds.end(), baud);
  if (at != ConnectBauds.end()) baudTried_[static_cast<std::size_t>(at - ConnectBauds.begin())] = true;
}

// Resends while retries remain, then falls back to another speed, then another port. With
// retryCount_ at 1, the first tick resends and the second gives up on the exchange.
void Engine::ReplyTimerTick() {
  if (retryCount_ > 0) {
    --retryCount_;
    SendFrame();
    return;
  }
  EndExchange();
  // Once a logger has been identified its speed is known to work, so the search through the speeds
  // is skipped.
  if (!connected_) {
    transport_.StopReader();
    const auto untried = std::find(baudTried_.begin(), baudTried_.end(), false);
    if (untried != baudTried_.end()) {
      const std::uint32_t baud = ConnectBauds[static_cast<std::size_t>(untried - baudTried_.begin())];
      state_.BaudRate = static_cast<std::int32_t>(baud);
      std::vector<std::string> failures;
      if (!OpenAt(state_.PortPath, baud, &failures)) {
        std::string text = "Connect failed: " + state_.PortPath + " can not be opened.";
        for (const std::string& failure : failures) text += "\r\n" + failure;
        host_.MessageDialog(text);
        return;
      }
      // Fallback speeds get a single request without a resend. Marking each one bounds the search:
      // every entry of ConnectBauds is used at most once per port.
      StartIdentification(0);
      MarkBaud(baud);
      return;
    }
  }
  MoveToNextPortOrGiveUp();
}

void Engine::MoveToNextPortOrGiveUp() {
  // Adding 1 to the index, instead of subtracting from size(), keeps an empty list from wrapping
  // around. With three ports, index 0 moves to 1, then 2, and at 2 the message is shown.
  if (portIndex_ + 1 < portList_.size()) {
    ++portIndex_;
    ConnectSequence();
    return;
  }
  // A logger that answered who it is was found; only the request went unanswered.
  host_.MessageBox(connected_ ? unanswered_ : std::string(NoLoggerText), MessageIcon::Stop);
}

void Engine::Identify(std::size_t n) {
  const IdentOutcome outcome = ApplyIdentification(state_, state_.RxFrame.data(), n);
  identityConfirmed_ = outcome == IdentOutcome::Identified;
  switch (outcome) {
    case IdentOutcome::TooShort:
      // The exchange is not ended here, unlike in the failures below, so ReplyTimerTick still
      // decides what follows.
      transport_.StopReader();
      return;
    case IdentOutcome::BadChecksum:
      EndExchange();
      transport_.StopReader();
      host_.MessageBox("CRC is invalid!", MessageIcon::Stop);
      return;
    case IdentOutcome::WrongLength:
      connected_ = false;
      EndExchange();
      transport_.StopReader();
      host_.MessageBox("Failed to connect to the logger.", MessageIcon::Stop);
      return;
    case IdentOutcome::Refused:
      EndExchange();
      transport_.StopReader();
      return;
    case IdentOutcome::Identified:
      EndExchange();
      break;
    case IdentOutcome::Unconfirmed:
      // The reply timer keeps running and takes over when its resend is spent.
      break;
  }
  // Identified and Unconfirmed both arrive here; only identityConfirmed_ tells them apart.
  // connected_ is set before the Property command so that a later timeout reports unanswered_
  // instead of trying other speeds.
  connected_ = true;
  ForgetLimitsRead();
  baudTried_.fill(false);
  RunPropertyCommand();
}

}  // namespace tarvin
