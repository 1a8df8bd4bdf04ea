#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/config/PaneModel.h"
#include "core/config/WriteOperation.h"
#include "core/session/Pane.h"

namespace tarvin {

struct LoggerState;

// What an edit of one item did.
struct EditResult {
  enum class Outcome {
    Stored,    // the value went into LoggerState
    Ignored,   // the pane takes nothing from this item or this text
    Rejected,  // the text does not fit the field; LoggerState is unchanged
  };
  Outcome outcome = Outcome::Ignored;
  // A message to show the user (empty: show nothing).
  std::string message;

  static EditResult Stored() { return {Outcome::Stored, {}}; }
  static EditResult Ignored() { return {Outcome::Ignored, {}}; }
  static EditResult Rejected(std::string message) { return {Outcome::Rejected, std::move(message)}; }
};

// Fixed facts of a pane: its docking id, title, buttons and tips.
struct PaneInfo {
  Pane paneId = Pane::Setup;
  std::string_view title;
  bool hasSyncTime = false;
  std::string_view readTip;
  std::string_view writeTip;
  std::string_view syncTimeTip;
};

// One properties pane: builds its model once, refreshes it from LoggerState,
// stores edits into LoggerState and names the write the Write button runs.
// Each logger model has one subclass.
class ConfigPane {
 public:
  explicit ConfigPane(PaneInfo info) : info_(info) {}
  virtual ~ConfigPane() = default;
  ConfigPane(const ConfigPane&) = delete;
  ConfigPane& operator=(const ConfigPane&) = delete;

  const PaneInfo& Info() const { return info_; }
  const PaneModel& Model() const { return model_; }
  bool Built() const { return built_; }

  // refresh = false builds the categories and items, once per run (the
  // structure may depend on the logger in view at that moment). refresh =
  // true writes every value from LoggerState and applies the hide and
  // read-only rules; it builds first if that has not happened yet.
  void FillGrid(bool refresh, const LoggerState& state);

  // Stores the edited item's text into LoggerState at once; nothing is sent.
  // The model shows the typed text unless the edit is rejected.
  EditResult OnItemChanged(int itemId, std::string_view text, LoggerState& state);

  // The write operation of the Write button for the logger in view.
  virtual WriteOperation ChooseWrite(const LoggerState& state) const = 0;

 protected:
  virtual void Build(PaneModel& model, const LoggerState& state) = 0;
  virtual void Refresh(PaneModel& model, const LoggerState& state) = 0;
  virtual EditResult Store(int itemId, std::string_view text, LoggerState& state) = 0;

  // Whether the management password typed for this run matches the
  // configured one. With none configured nothing matches, so the protected
  // items stay read-only.
  bool PasswordMatches(const LoggerState& state) const;
  // For panes whose edits change what is shown (start modes).
  PaneModel& MutableModel() { return model_; }

 private:
  PaneInfo info_;
  PaneModel model_;
  bool built_ = false;
  // The hash check is slow by design; refreshes ask again and again.
  mutable std::string checkedTyped_;
  mutable std::string checkedHash_;
  mutable bool checkedResult_ = false;
};

// Tip texts shared by several panes.
namespace tip {
inline constexpr std::string_view GetSetup = "Get setup information from logger.";
inline constexpr std::string_view SyncSetupAndTime = "Synchronize setup information and PC time to logger.";
inline constexpr std::string_view ReadConfig = "Read configuration from logger.";
inline constexpr std::string_view SyncConfig = "Synchronize new configuration to logger.";
inline constexpr std::string_view SyncTime = "Synchronize PC time to logger.";
}  // namespace tip

// What a family profile names to have its setup pane made.
template <typename PaneType>
std::unique_ptr<ConfigPane> MakeSetupPane() {
  return std::make_unique<PaneType>();
}

}  // namespace tarvin
