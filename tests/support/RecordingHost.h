/*
 * Stands in for the user interface: calls that show something are stored in public fields, and
 * calls that ask something return at once with an answer held in a field. A test sets the answers
 * before it drives the code that asks, then reads the fields afterwards. Some fields gather a
 * history in call order, while others hold just the latest value. Nothing here locks, so calls and
 * checks belong on one thread.
 */
#pragma once
// A host that records what the user would see and answers every question as
// the test told it to.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/session/Host.h"
#include "core/session/VirtualClock.h"

namespace tarvin::testing {

struct Shown {
  MessageStyle style;
  std::string text;
  MessageIcon icon = MessageIcon::None;
  std::uint64_t atMs = 0;  // on the virtual clock
};

class RecordingHost : public Host {
 public:
  // The clock is held by reference and read at each message, so it must outlive this host.
  explicit RecordingHost(const VirtualClock& clock) : clock_(clock) {}

  void MessageBox(const std::string& text, MessageIcon icon) override {
    messages.push_back({MessageStyle::Box, text, icon, clock_.ElapsedMs()});
  }
  void MessageDialog(const std::string& text) override {
    messages.push_back({MessageStyle::Dialog, text, MessageIcon::None, clock_.ElapsedMs()});
  }
  bool AskYesNo(const std::string& text, const std::string&) override {
    questions.push_back(text);
    return yes;
  }
  bool AskOkCancel(const std::string& text) override {
    questions.push_back(text);
    return ok;
  }
  ThreeWayAnswer AskThreeWay(const std::string& text, const std::string&, const std::string&,
                             const std::string&) override {
    // All three kinds of question share one list, which keeps the main text and drops the other
    // strings passed.
    questions.push_back(text);
    return threeWay;
  }
  void OnAcknowledged(std::uint8_t replyCode, bool accepted) override {
    acknowledgements.push_back({replyCode, accepted});
  }
  void ShowConnectProgress(const std::string& text) override {
    progressShown = true;
    progressText = text;
  }
  // The text stays, so a test can still read the last progress after it is hidden.
  void HideConnectProgress() override { progressShown = false; }
  void ShowDownloadDialog(const std::string& text) override {
    // Starts the history afresh: showing "A" and then updating with "B" leaves A, B, and the next
    // show drops both.
    dialog = {text};
    finished = false;
  }
  void UpdateDownloadDialog(const std::string& text, bool done) override {
    dialog.push_back(text);
    finished = done;
  }
  void ShowSampleTime(const std::string& text) override { sampleTime = text; }
  // A later value for the same channel replaces the earlier one; a channel never shown has no
  // entry.
  void ShowChannelValue(std::size_t channel, const std::string& text) override { channelValues[channel] = text; }
  void ShowLoggerMode(const std::string& text) override { loggerMode = text; }
  void ShowPane(Pane pane) override { panes.push_back(pane); }
  void RefreshSetupPane() override { ++refreshes; }
  void RedrawGraph(GraphTitle title) override { lastTitle = title; }
  void TraceRowsAdded(const std::vector<TraceRow>& rows, bool) override {
    traceRows.insert(traceRows.end(), rows.begin(), rows.end());
  }

  // The texts of the messages shown, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& shown : messages) texts.push_back(shown.text);
    return texts;
  }
  // Matches a whole text, not a part of one, and finds earlier texts as well as the current one.
  bool DialogShows(const std::string& text) const { return std::find(dialog.begin(), dialog.end(), text) != dialog.end(); }

  // The answers given.
  bool yes = true;
  bool ok = true;
  // An answer stays in force for each later question of its kind until the test changes it.
  ThreeWayAnswer threeWay = ThreeWayAnswer::First;

  struct Acknowledgement {
    std::uint8_t replyCode;
    bool accepted;
  };
  std::vector<Shown> messages;
  std::vector<std::string> questions;  // of every kind, in the order asked
  std::vector<Acknowledgement> acknowledgements;
  bool progressShown = false;
  std::string progressText;
  std::vector<std::string> dialog;  // the download dialog's texts since it was shown
  bool finished = false;
  std::string sampleTime;
  std::map<std::size_t, std::string> channelValues;
  std::string loggerMode;
  std::vector<Pane> panes;
  int refreshes = 0;
  // Starts as a real title, so reading FileName does not prove that a redraw took place.
  GraphTitle lastTitle = GraphTitle::FileName;
  std::vector<TraceRow> traceRows;

 private:
  const VirtualClock& clock_;
};

}  // namespace tarvin::testing
