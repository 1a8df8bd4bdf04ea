/*
 * Wires the session's parts together: the port's blocks pass through the hand-off and the dump
 * recorder to the logger, and the worker's results come back as calls queued on the window.
 */
#include "gui/session/WindowSession.h"

#include <QMetaObject>

#include "core/link/SgIoLink.h"
#include "gui/session/QtScheduler.h"

namespace tarvin::gui {
namespace {

// Runs work on the window's thread; dropped when the window is gone.
ReaderHandOff::Poster QueuedOn(QObject& window) {
  return [&window](std::function<void()> work) {
    QMetaObject::invokeMethod(&window, std::move(work), Qt::QueuedConnection);
  };
}

// Fills `own` only when no scheduler is given, so the reference returned lives as long as its
// owner.
Scheduler& OwnOrGiven(std::unique_ptr<QtScheduler>& own, Scheduler* given) {
  if (given != nullptr) return *given;
  own = std::make_unique<QtScheduler>();
  return *own;
}

}  // namespace

WindowSession::WindowSession(QObject& window, LoggerState& state, Transport& port, PortSource& ports, Host& host,
                             Scheduler* scheduler)
    : window_(window),
      handOff_(port, QueuedOn(window)),
      dumps_(handOff_, state),
      logger_(state, dumps_.Link(), OwnOrGiven(ownScheduler_, scheduler), host, ports, AllParts) {
  UseMassStorage(systemScsiDevices_, [] { return std::make_unique<SgIoLink>(); });
}

// Defined here because unique_ptr needs the complete QtScheduler to delete it.
WindowSession::~WindowSession() = default;

void WindowSession::UseMassStorage(ScsiDeviceSource& devices, ScsiLinkFactory makeLink) {
  logger_.UseMassStorage(devices, std::move(makeLink), QueuedOn(window_));
}

}  // namespace tarvin::gui
