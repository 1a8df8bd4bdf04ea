#pragma once
#include <array>
#include <optional>
#include <string>

#include "core/config/ConfigReadResult.h"
#include "core/config/PaneModel.h"
#include "core/config/SetupPanes.h"
#include "core/session/ConfigHooks.h"

namespace tarvin {

class Engine;
class ConfigPane;
struct ConfigCodec;

// How the last configuration write has gone so far.
enum class WriteState {
  Idle,       // nothing written yet
  Cancelled,  // the user said no to the prompt
  Refused,    // a rule failed; nothing was sent
  Sent,       // waiting for the acknowledgement
  Succeeded,  // the logger acknowledged the write
  Failed,     // the logger refused it
};

// Sends the read loaded in TxFrame that follows a configuration block,
// resent twice after 1300 ms without an answer.
void SendFollowUpRead(Engine& engine);

// The configuration side of the session: reads and decodes the blocks,
// refreshes the panes, runs the write operations with their prompts, rules
// and chains, and answers the acknowledgements. Install it on the engine
// with Engine::SetConfigHooks.
class ConfigSession : public ConfigHooks {
 public:
  explicit ConfigSession(const FamilyTable& families) : families_(families), panes_(families) {}

  SetupPanes& Panes() { return panes_; }
  // The pane the last configuration block refreshed, else the one the
  // Property command shows for the logger in view.
  ConfigPane* PaneInView(const Engine& engine);

  // ReadProperties: sends the configuration read 'S' when a logger is connected.
  void StartConfigurationRead(Engine& engine) override;
  void OnConfigReply(Engine& engine, const Reply& reply) override;
  void ConfigurationRead(Engine& engine, Pane pane) override { RefreshPane(engine, pane); }

  // The Write button of the pane in view: prompt, rules, then the request.
  // Does nothing while realtime sampling runs or another exchange waits for
  // its answer.
  WriteState Write(Engine& engine);
  // Sends the PC's time ('['); the family shows the acknowledgement. False
  // when nothing was sent (no logger, or a reason was required and not given).
  bool SyncTime(Engine& engine);

  WriteState LastWrite() const { return lastWrite_; }
  // Whether a successful write may go on to delete the logs (the offer of
  // some families, and the "Show Delete dialogue after SYNC" option). The
  // command line turns it off: its --yes confirms the write, not a delete.
  void AllowDeleteAfterWrite(bool allowed) { deleteAfterWrite_ = allowed; }

 private:
  void OnConfigBlock(Engine& engine, const ConfigCodec& codec, const Reply& reply);
  void OnWriteAcknowledged(Engine& engine, const ConfigCodec& codec, const Reply& reply);
  void OnRefreshIntervalWritten(Engine& engine, const Reply& reply);
  // The refresh interval or temperature unit kept apart, after a block.
  void OnFollowUpRead(Engine& engine, const ConfigReadResult& result);
  void RefreshPane(Engine& engine, Pane pane);
  // The time setting alone, also as the last link of a write's chain.
  void SendClock(Engine& engine);

  const FamilyTable& families_;
  SetupPanes panes_;
  WriteState lastWrite_ = WriteState::Idle;
  // The pane of the last block and the logger it came from.
  std::optional<Pane> refreshed_;
  std::array<char, 10> refreshedSerial_{};
  bool deleteAfterWrite_ = true;
  // The pane as the last configuration block filled it, before any edit.
  PaneModel read_;
  const ConfigPane* readFrom_ = nullptr;
};

}  // namespace tarvin
