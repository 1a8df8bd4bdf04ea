/*
 * Gathers in one class what a session asks of its user interface: messages, questions, connect and
 * download progress, live values, pane changes and graph redraws. Calls come in through the Host
 * interface and are carried out with the main window, which the object refers to. One message
 * dialog pointer is kept between calls.
 */
#pragma once
#include "core/session/Host.h"

namespace tarvin::gui {

class CMainFrame;
class CMsgDlg;

// The session's side effects, shown by the main window.
class GuiHost final : public Host {
 public:
  explicit GuiHost(CMainFrame& frame) : frame_(frame) {}
  ~GuiHost() override;

  void MessageBox(const std::string& text, MessageIcon icon) override;
  void MessageDialog(const std::string& text) override;
  // The answer is the return value, so the session cannot go on until there is one.
  bool AskYesNo(const std::string& text, const std::string& title) override;
  bool AskOkCancel(const std::string& text) override;
  // Asked only when the settings require a reason; empty when cancelled.
  std::string ChangeReason(const std::string& action, bool required) override;
  ThreeWayAnswer AskThreeWay(const std::string& text, const std::string& title, const std::string& first,
                             const std::string& second) override;
  void ShowConnectProgress(const std::string& text) override;
  void HideConnectProgress() override;
  void ShowDownloadDialog(const std::string& text) override;
  void UpdateDownloadDialog(const std::string& text, bool finished) override;
  void ShowSampleTime(const std::string& text) override;
  void ShowChannelValue(std::size_t channel, const std::string& text) override;
  void ShowLoggerMode(const std::string& text) override;
  void ShowPane(Pane pane) override;
  void RefreshSetupPane() override;
  void RedrawGraph(GraphTitle title) override;
  void RecordSaved(const std::string& file, SavedReadings kind, bool complete) override;
  void TraceRowsAdded(const std::vector<TraceRow>& rows, bool clearedFirst) override;

 private:
  // Held by reference, so the window must outlive this host.
  CMainFrame& frame_;
  // Null at first; a member because showing and updating the download dialog are separate calls.
  CMsgDlg* download_ = nullptr;
};

}  // namespace tarvin::gui
