/*
 * Runs a poll loop that passes requests from a pseudo-terminal to the simulated logger and writes
 * its answers back. Incoming bytes go to a block assembler, which calls the answer function when a
 * request is complete or its waiting time is over. An eventfd lets another thread interrupt the
 * wait.
 */
#include "sim/PtyLoggerServer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/link/BlockAssembler.h"

namespace tarvin {
namespace {

using Clock = std::chrono::steady_clock;

// The speed the program set on its end: a pseudo-terminal carries the
// setting across, although no bits are timed by it.
std::uint32_t LineSpeed(int master) {
  termios settings{};
  if (::tcgetattr(master, &settings) != 0) return 0;
  switch (::cfgetospeed(&settings)) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
  }
}

// A write may take only part of the bytes, so it goes on from where it stopped. A full terminal is
// waited on for up to 100 ms at a time; an interrupted write is simply repeated.
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(fd, bytes + done, length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

PtyLoggerServer::PtyLoggerServer(SimulatedLogger& logger, int master, SimPieces pieces)
    : logger_(logger), master_(master), cutter_(pieces), wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PtyLoggerServer::~PtyLoggerServer() {
  // Only the eventfd is closed; the master descriptor stays with the caller.
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void PtyLoggerServer::Stop() {
  // The flag is set before the wake-up, so the loop sees it once poll returns. Nothing reads the
  // eventfd, so it stays readable and a stop just before poll is not lost.
  stopping_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

Result<void> PtyLoggerServer::Run() {
  BlockAssembler requests;
  const auto now = [] { return std::chrono::duration_cast<BlockAssembler::Millis>(Clock::now().time_since_epoch()); };
  bool writeFailed = false;
  const auto answer = [&](const std::uint8_t* data, std::size_t length) {
    std::vector<std::uint8_t> bytes;
    // The frames are joined before cutting, so a piece can run across a frame boundary.
    for (const SimFrame& frame : logger_.Answer({data, length}, LineSpeed(master_))) {
      bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    for (std::size_t at = 0; at < bytes.size() && !writeFailed && !stopping_;) {
      const std::size_t piece = cutter_.Next(bytes.size() - at);
      writeFailed = !WriteAll(master_, bytes.data() + at, piece);
      at += piece;
    }
  };
  std::uint8_t buffer[4096];
  while (!stopping_ && !writeFailed) {
    int timeout = -1;
    // Without a pending block the wait has no limit. The extra millisecond makes up for the clock
    // being cut to whole milliseconds: a block due in 5 ms waits 6, and an overdue one does not
    // wait.
    if (const auto due = requests.DueAt()) timeout = static_cast<int>(std::max<long long>(0, (*due - now()).count() + 1));
    pollfd fds[2] = {{master_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (ready == 0) requests.HandOnDue(now(), answer);
    if (!(fds[0].revents & POLLIN)) continue;
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    if (n > 0) requests.Feed(buffer, static_cast<std::size_t>(n), false, now(), answer);
  }
  // A requested stop counts as success, even if a write failed at the same moment.
  if (stopping_) return {};
  return Failure{std::string("the pseudo-terminal failed: ") + std::strerror(errno)};
}

}  // namespace tarvin
