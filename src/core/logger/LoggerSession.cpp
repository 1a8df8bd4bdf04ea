/*
 * Wires the engine to its hooks and picks, for the logger in view, between the serial and the
 * mass-storage side. The engine is handed addresses of members of this object, so those members
 * must outlive it. The state's MassStorageMode decides which side answers, but until
 * UseMassStorage has run it is the serial one.
 */
#include "core/logger/LoggerSession.h"

#include "core/families/FamilyTable.h"
#include "core/families/pdf_data/MassStorageSession.h"
#include "core/families/pdf_data/PdfDataFrame.h"
#include "core/link/ScsiDiscovery.h"
#include "core/session/ThreadTasks.h"
#include "core/state/LoggerState.h"

namespace tarvin {

LoggerSession::LoggerSession(LoggerState& state, Transport& link, Scheduler& scheduler, Host& host,
                             PortSource& ports, SessionParts plugged)
    : configuration_(Families()),
      audit_(
          state, [&host](const std::string& action, bool required) { return host.ChangeReason(action, required); },
          [&host](const std::string& text) { host.MessageDialog(text); }),
      engine_(std::make_unique<Engine>(state, link, scheduler, host, ports, Families())) {
  engine_->SetAuditSink(&audit_);
  Plug(plugged);
}

LoggerSession::~LoggerSession() {
  // The member declarations give the same order; written out, it holds even if they are
  // rearranged.
  engine_.reset();
  worker_.reset();
}

void LoggerSession::Plug(SessionParts parts) {
  // A flag left false detaches nothing, so repeated calls can only add parts.
  if (parts.operations) engine_->SetDownloadHooks(&operations_);
  if (parts.configuration) engine_->SetConfigHooks(&configuration_);
  if (parts.accessories) engine_->SetAccessoryHooks(&accessories_);
}

void LoggerSession::UseMassStorage(ScsiDeviceSource& devices, ScsiLinkFactory makeLink,
                                   std::function<void(std::function<void()>)> post) {
  // On a second call the engine must let go of the old session before it is destroyed, and the old
  // worker must go before the session its download reports to.
  engine_->SetMassStorageHooks(nullptr);
  worker_.reset();
  massStorage_.reset();
  worker_ = std::make_unique<ThreadTasks>(std::move(post));
  massStorage_ = std::make_unique<MassStorageSession>(devices, std::move(makeLink), *worker_);
  engine_->SetMassStorageHooks(massStorage_.get());
}

void LoggerSession::StartConfigurationRead() {
  // Fields not named stay false, so the other parts are untouched; plugging in again just sets the
  // same hooks.
  Plug({.configuration = true});
  configuration_.StartConfigurationRead(*engine_);
}

std::string LoggerSession::PortInView() const {
  const LoggerState& state = engine_->State();
  if (state.MassStorageMode && massStorage_ != nullptr) return massStorage_->Device();
  return state.PortPath;
}

const DownloadEnd& LoggerSession::LastDownloadEnd() const {
  if (massStorage_ != nullptr && engine_->State().MassStorageMode) return massStorage_->LastEnd();
  return operations_.Download().LastEnd();
}

std::vector<std::string> MassStorageLoggers(ScsiDeviceSource& devices) { return devices.FindDevices(PdfDataIdentity); }

}  // namespace tarvin
