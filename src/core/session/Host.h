#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/link/SerialTrace.h"
#include "core/session/Pane.h"

namespace tarvin {

enum class MessageIcon { None, Stop, Information, Warning };

// How a message is shown: in a message box, or in the message dialog.
enum class MessageStyle { Box, Dialog };

// Answer of the three-button questions ("Auto" / "Manu" / "Cancel").
enum class ThreeWayAnswer { First, Second, Cancel };

// What the readings of a saved record file came from.
enum class SavedReadings { Download, Realtime };

// Title passed with a graph redraw.
enum class GraphTitle { FileName, Realtime };

// The user-facing side effects of the session. The window shows them, the
// CLI prints them and answers questions from its flags, tests record them.
// Every method has a harmless default so that new ones can be added without
// touching the front ends that do not need them. Modal calls may run a nested
// event loop in the window; the engine never relies on them blocking or not.
class Host {
 public:
  virtual ~Host() = default;

  // A standard message box with an OK button.
  virtual void MessageBox(const std::string& text, MessageIcon icon) { (void)text, (void)icon; }
  // The message dialog (caption "Message") used for long messages.
  virtual void MessageDialog(const std::string& text) { (void)text; }
  // The text in a box without an icon, or in the message dialog.
  void ShowMessage(const std::string& text, MessageStyle shown) {
    if (shown == MessageStyle::Box) {
      MessageBox(text, MessageIcon::None);
    } else {
      MessageDialog(text);
    }
  }
  virtual bool AskYesNo(const std::string& text, const std::string& title) { (void)text, (void)title; return false; }
  // The message dialog with OK and Cancel (confirmations of configuration
  // writes, delete offers after a write): true for OK.
  virtual bool AskOkCancel(const std::string& text) { (void)text; return false; }
  virtual ThreeWayAnswer AskThreeWay(const std::string& text, const std::string& title, const std::string& first,
                                     const std::string& second) {
    (void)text, (void)title, (void)first, (void)second;
    return ThreeWayAnswer::Cancel;
  }

  // The reason the user gives for a change (action as the audit trail names
  // it); `required` when the settings ask for one. Empty for none: the
  // window asks only when required, the command line gives --reason.
  virtual std::string ChangeReason(const std::string& action, bool required) {
    (void)action, (void)required;
    return {};
  }

  // The logger answered a delete, time set or factory reset: replyCode is the
  // answer's command byte, accepted whether it confirmed. Called before the
  // answer's message is shown, so a front end can judge the outcome without
  // reading the text.
  virtual void OnAcknowledged(std::uint8_t replyCode, bool accepted) { (void)replyCode, (void)accepted; }

  // The small connect progress window: one line of text and a moving bar.
  virtual void ShowConnectProgress(const std::string& text) { (void)text; }
  virtual void HideConnectProgress() {}

  // The download dialog: opened with its buttons disabled; every update
  // replaces its text; finished enables the buttons.
  virtual void ShowDownloadDialog(const std::string& text) { (void)text; }
  virtual void UpdateDownloadDialog(const std::string& text, bool finished) { (void)text, (void)finished; }

  // Status texts; the front end decides where each is shown. The time of the
  // latest realtime sample, a channel's value in that sample (channel from 0),
  // and the logging mode the logger accepted ("LOG", "STOP", "STANDBY").
  virtual void ShowSampleTime(const std::string& text) { (void)text; }
  virtual void ShowChannelValue(std::size_t channel, const std::string& text) { (void)channel, (void)text; }
  virtual void ShowLoggerMode(const std::string& text) { (void)text; }
  virtual void ShowPane(Pane pane) { (void)pane; }
  // A configuration block was decoded: refill the setup pane in view.
  virtual void RefreshSetupPane() {}
  virtual void RedrawGraph(GraphTitle title) { (void)title; }

  // A record file was saved: a download's end, a realtime run's end or its
  // change of day. The front end catalogues it in the archive; complete is
  // false when readings are known to be missing.
  virtual void RecordSaved(const std::string& file, SavedReadings kind, bool complete) {
    (void)file, (void)kind, (void)complete;
  }

  // Rows added to the serial trace; cleared first when the trace emptied itself.
  virtual void TraceRowsAdded(const std::vector<TraceRow>& rows, bool clearedFirst) { (void)rows, (void)clearedFirst; }
};

}  // namespace tarvin
