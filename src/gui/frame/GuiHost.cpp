/*
 * Carries out the session's requests for messages, questions, progress and redraws on the main
 * window. Most methods convert the text to QString and pass it on to the window or its status bar,
 * and answers travel back as return values. The only widget kept here is the download dialog,
 * created at the first request and reused for later downloads.
 */
#include "gui/frame/GuiHost.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/base/Cp936.h"
#include "gui/dialogs/CMsgDlg.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/ChannelStatusBar.h"
#include "gui/link/CCommProgressDlg.h"
#include "gui/link/CSerialTracePane.h"

namespace tarvin::gui {
namespace {

// Expects UTF-8, as fromStdString does.
QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Deleting a null pointer does nothing, so this also holds when no download was shown.
GuiHost::~GuiHost() { delete download_; }

void GuiHost::MessageBox(const std::string& text, MessageIcon icon) { frame_.ShowMessage(Text(text), icon); }

void GuiHost::MessageDialog(const std::string& text) { frame_.ShowMessageDialog(Text(text)); }

bool GuiHost::AskYesNo(const std::string& text, const std::string& title) {
  return frame_.AskYesNo(Text(text), Text(title));
}

bool GuiHost::AskOkCancel(const std::string& text) { return frame_.Confirm(Text(text)); }

std::string GuiHost::ChangeReason(const std::string& action, bool required) {
  // An empty string stands for no reason; cancelling the input box gives the same value.
  if (!required) return {};
  const QString reason = QInputDialog::getText(&frame_, QStringLiteral("Reason for the change"),
                                               QStringLiteral("Why is this change (%1) made?").arg(Text(action)));
  return reason.toStdString();
}

ThreeWayAnswer GuiHost::AskThreeWay(const std::string& text, const std::string& title, const std::string& first,
                                    const std::string& second) {
  return frame_.AskThreeWay(Text(text), Text(title), Text(first), Text(second));
}

void GuiHost::ShowConnectProgress(const std::string& text) { frame_.Progress().ShowText(Text(text)); }

void GuiHost::HideConnectProgress() { frame_.Progress().hide(); }

void GuiHost::ShowDownloadDialog(const std::string& text) {
  // Created and connected once; connecting on each call would make one click cancel several times.
  if (download_ == nullptr) {
    download_ = new CMsgDlg(&frame_);
    // Stopped where it stands: what arrived is saved, and the dialog says so.
    QObject::connect(download_, &CMsgDlg::CancelRequested, &frame_,
                     [this] { frame_.Operations().Download().Cancel(frame_.GetEngine()); });
  }
  download_->SetText(Text(text));
  download_->SetRunning(frame_.Operations().Download().Running());
  // Modality must be set before the dialog is shown to take effect. show() returns at once, unlike
  // exec(), so the caller carries on while the dialog blocks input to the window.
  download_->setModal(true);
  download_->show();
}

void GuiHost::UpdateDownloadDialog(const std::string& text, bool finished) {
  // Comes before the null test, so the window learns of the end even if no dialog was ever
  // created.
  if (finished) frame_.DownloadEnded();
  if (download_ == nullptr) return;
  download_->SetText(Text(text));
  if (finished) download_->SetButtonsEnabled(true);
}

void GuiHost::ShowSampleTime(const std::string& text) { frame_.Status().ShowSampleTime(Text(text)); }

void GuiHost::ShowChannelValue(std::size_t channel, const std::string& text) {
  // Channel values arrive in code page 936, unlike the other texts, and would be garbled if read
  // as UTF-8 directly.
  frame_.Status().ShowChannelValue(channel, QString::fromStdString(Cp936ToUtf8(text)));
}

void GuiHost::ShowLoggerMode(const std::string& text) { frame_.Status().ShowLoggerMode(Text(text)); }

void GuiHost::ShowPane(Pane pane) { frame_.ShowPaneFromSession(pane); }

void GuiHost::RefreshSetupPane() { frame_.RefreshSetupPane(); }

void GuiHost::RedrawGraph(GraphTitle title) { frame_.RedrawGraph(title == GraphTitle::Realtime); }

void GuiHost::RecordSaved(const std::string& file, SavedReadings kind, bool complete) {
  // Any kind other than Realtime is catalogued as coming from the window.
  frame_.CatalogueSaved(file, kind == SavedReadings::Realtime ? RecordSource::Realtime : RecordSource::Window,
                        complete);
}

void GuiHost::TraceRowsAdded(const std::vector<TraceRow>& rows, bool clearedFirst) {
  frame_.TracePane().Model().Append(rows, clearedFirst);
}

}  // namespace tarvin::gui
