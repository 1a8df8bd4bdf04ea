#include "core/logger/ReplaySession.h"

namespace tarvin {
namespace {

// The identification of a dump takes far less of its own time than this.
constexpr std::chrono::seconds ConnectLimit{600};

}  // namespace

ReplaySession::ReplaySession(LoggerState& state, Host& host, std::vector<RawEvent> events)
    : transport_(clock_, std::move(events)),
      ports_({transport_.RecordedPort()}),
      logger_(state, transport_, clock_, host, ports_, {.operations = true}) {
  // A record decoded again from a dump is no download from the logger.
  logger_.Audit().NameDownloadsAs("replay");
}

bool ReplaySession::RunUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  return clock_.RunUntil(done, static_cast<std::uint64_t>(limit.count()) * 1000);
}

bool ReplaySession::Connect() {
  logger_.GetEngine().Connect();
  RunUntil([this] { return !clock_.IsTimerRunning(TimerId::Reply); }, ConnectLimit);
  return logger_.GetEngine().IdentityConfirmed();
}

}  // namespace tarvin
