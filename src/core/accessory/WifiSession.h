#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessory/AccessoryListener.h"
#include "core/accessory/WifiCommands.h"
#include "core/accessory/WifiScanList.h"

namespace tarvin {

class Engine;

// Where the exchange with the WiFi module stands: what was sent last and what
// its reply decides.
enum class WifiStep : int {
  Idle = 0,              // not in command mode, nothing pending
  AwaitingEcho = 1,      // "+++" sent; the module answers "a"
  AwaitingEntry = 2,     // "a" sent; the module answers "+OK"
  ReadingMode = 3,       // a query sent; its reply is awaited
  ReadingChannel = 4,
  ReadingStation = 5,
  ReadingSocket = 6,
  ReadingAddress = 7,
  Ready = 8,             // in command mode, nothing pending
  SetMode = 50,          // 50..56: the set sequence; on +OK the stage
  SetChannel = 51,       //   named by the step is examined next
  SetSocket = 52,
  SetStation = 53,
  SetAddress = 54,
  SetPower = 55,
  SetDone = 56,
  Leaving = 111,
  Restarting = 222,
  Scanning = 333,
};

// The WIFI Configuration exchange: enters the module's command mode, reads
// its settings query by query, writes the stages that changed, restarts it
// and scans for networks. Fed with every block the logger passes on while
// WifiRouting is set; each step gives up after StepTimeoutMs without a
// usable answer, so nothing waits for ever.
class WifiSession {
 public:
  using Notify = std::function<void(AccessoryEvent, bool)>;
  static constexpr std::uint32_t TickMs = 200;
  static constexpr std::uint32_t StepTimeoutMs = 3000;
  // "+++" is tried three times. The port drops unread bytes when it sends,
  // so a try must wait for the module's "a" to come through first.
  static constexpr int EntrySends = 3;
  static constexpr std::uint32_t EntryResendMs = 1000;
  // Resends of a command whose reply did not confirm; one more such reply
  // ends the step.
  static constexpr int MaxResends = 3;

  explicit WifiSession(Notify notify) : notify_(std::move(notify)) {}

  // The dialog opened: received blocks come here from now on.
  void Open(Engine& engine);
  // Read, Set, Restart and Search. Set fails, sending nothing, before the
  // settings were read or when a value would change its command.
  void Read(Engine& engine);
  Result<void> Set(Engine& engine, const WifiSettings& wanted);
  void Restart(Engine& engine);
  void Scan(Engine& engine);
  // Closing: leaves command mode first when the module is in it. True when
  // closed at once; otherwise WifiClosed follows.
  bool RequestClose(Engine& engine);
  // The dialog is gone: routing returns to the family whatever the step.
  void End(Engine& engine);

  void OnBlock(Engine& engine, std::string_view text);
  void OnTick(Engine& engine);

  bool IsOpen() const { return open_; }
  WifiStep Step() const { return step_; }
  bool InCommandMode() const { return commandMode_; }
  const std::vector<WifiNetwork>& Networks() const { return networks_; }

 private:
  void Send(Engine& engine, const WifiCommand& command);
  void SendText(Engine& engine, std::string_view text);
  void Query(Engine& engine, WifiStep step, std::string_view query);
  void OnQueryReply(Engine& engine, std::string_view text);
  void ContinueSet(Engine& engine);
  // A reply that is not the awaited one: resend while attempts last.
  void Retry(Engine& engine);
  void Fail(Engine& engine);
  void Settle(Engine& engine);
  void Close(Engine& engine);

  Notify notify_;
  bool open_ = false;
  WifiStep step_ = WifiStep::Idle;
  bool commandMode_ = false;
  int attempts_ = 0;
  int entrySends_ = 0;
  int ticks_ = 0;
  WifiCommand last_;
  WifiSettings wanted_;
  std::vector<WifiNetwork> networks_;
};

}  // namespace tarvin
