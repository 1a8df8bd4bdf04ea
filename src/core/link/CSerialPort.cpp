#include "core/link/CSerialPort.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace tarvin {
namespace {

using Clock = std::chrono::steady_clock;

// Windows gave a write 200 ms plus 200 ms per byte before it failed.
constexpr auto WriteTimeBase = std::chrono::milliseconds(200);
constexpr auto WriteTimePerByte = std::chrono::milliseconds(200);

std::optional<speed_t> LineSpeed(std::uint32_t baud) {
  switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return std::nullopt;
  }
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left + 1, 0, 60'000));
}

// The block assembler's clock: the steady clock in whole milliseconds.
BlockAssembler::Millis SinceStart() {
  return std::chrono::duration_cast<BlockAssembler::Millis>(Clock::now().time_since_epoch());
}

int MillisecondsUntil(BlockAssembler::Millis due) { return MillisecondsUntil(Clock::time_point(due)); }

OpenResult OpenFailure(const std::string& port, int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return {OpenStatus::NotFound, "There is no port " + port + "."};
    case EACCES:
    case EPERM:
      return {OpenStatus::PermissionDenied, PermissionAdviceFor(port)};
    case EBUSY:
      return {OpenStatus::Busy, port + " is in use by another program."};
    default:
      return {OpenStatus::Failed, port + " can not be opened: " + std::strerror(error) + "."};
  }
}

}  // namespace

CSerialPort::CSerialPort() {
  writeRequest_.reserve(FrameBufferSize);
  writing_.reserve(FrameBufferSize);
}

CSerialPort::~CSerialPort() {
  ClosePort();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

OpenResult ProbePort(const std::string& port) {
  const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenFailure(port, errno);
  OpenResult result{OpenStatus::Opened, {}};
  if (!::isatty(fd)) {
    result = {OpenStatus::Failed, port + " is not a serial port."};
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    result = OpenFailure(port, errno == EWOULDBLOCK ? EBUSY : errno);
  }
  ::close(fd);
  return result;
}

OpenResult CSerialPort::OpenPort(const std::string& port, std::uint32_t baud) {
  ClosePort();
  if (wakeFd_ < 0) {
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) return {OpenStatus::Failed, port + " can not be opened: " + std::strerror(errno) + "."};
  }
  const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return OpenFailure(port, errno);
  if (!::isatty(fd)) {
    ::close(fd);
    return {OpenStatus::Failed, port + " is not a serial port."};
  }
  // TIOCEXCL keeps other users' programs out; the lock also keeps out a second
  // copy of this program running with privileges that TIOCEXCL lets through.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(fd);
    return OpenFailure(port, error);
  }
  fd_ = fd;
  configurationFailed_ = ::ioctl(fd_, TIOCEXCL) != 0 || !Configure(baud);
  ::tcflush(fd_, TCIOFLUSH);
  {
    std::lock_guard lock(writeLock_);
    writeRequested_ = false;
  }
  assembler_.Clear();
  return {OpenStatus::Opened, {}};
}

bool CSerialPort::Configure(std::uint32_t baud) {
  termios settings{};
  if (::tcgetattr(fd_, &settings) != 0) return false;
  ::cfmakeraw(&settings);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // A read returns what is there; 0 then only means the line hung up.
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
  // An unknown speed leaves the line raw at its old speed and counts as a failure.
  const auto speed = LineSpeed(baud);
  if (speed && (::cfsetispeed(&settings, *speed) != 0 || ::cfsetospeed(&settings, *speed) != 0)) return false;
  if (::tcsetattr(fd_, TCSANOW, &settings) != 0) return false;
  int rts = TIOCM_RTS;
  // A pseudo-terminal has no modem lines; that is no failure.
  const bool rtsOn = ::ioctl(fd_, TIOCMBIS, &rts) == 0 || errno == ENOTTY || errno == EINVAL;
  return rtsOn && speed.has_value();
}

void CSerialPort::StartReader(TransportSink& sink) {
  JoinReader();
  if (fd_ < 0) return;
  stopRequested_ = false;
  // Bytes from before the reader started answer no request of this reader.
  ::tcflush(fd_, TCIFLUSH);
  assembler_.Clear();
  reader_ = std::thread([this, &sink] { ReaderLoop(sink); });
}

void CSerialPort::StopReader() {
  stopRequested_ = true;
  Wake();
}

void CSerialPort::ClosePort() {
  JoinReader();
  CloseDescriptor();
}

void CSerialPort::JoinReader() {
  if (!reader_.joinable()) return;
  StopReader();
  if (reader_.get_id() == std::this_thread::get_id()) {
    // Called from a sink callback on the reader itself: it ends on return.
    reader_.detach();
  } else {
    reader_.join();
  }
}

void CSerialPort::CloseDescriptor() {
  if (fd_ < 0) return;
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
}

void CSerialPort::Send(const std::uint8_t* data, std::size_t length) {
  {
    std::lock_guard lock(writeLock_);
    writeRequest_.assign(data, data + length);
    writeRequested_ = true;
  }
  Wake();
}

void CSerialPort::SetStreaming(bool streaming) { streaming_ = streaming; }

void CSerialPort::Wake() {
  if (wakeFd_ < 0) return;
  const std::uint64_t one = 1;
  // The counter only has to be non-zero; a full counter already wakes.
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void CSerialPort::ReaderLoop(TransportSink& sink) {
  if (configurationFailed_) ReportError(sink);
  // After a failure the port is no longer watched, so a hung-up line does not
  // wake the loop for ever; writes still try it and report their own failure.
  bool watchPort = true;
  while (!stopRequested_) {
    int timeout = -1;
    if (const auto due = assembler_.DueAt()) timeout = MillisecondsUntil(*due);
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {watchPort ? fd_ : -1, POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) {
      // Nothing can be waited for any more: say so and end.
      ReportError(sink);
      break;
    }
    if (fds[0].revents & POLLIN) {
      std::uint64_t count = 0;
      [[maybe_unused]] const auto drained = ::read(wakeFd_, &count, sizeof count);
    }
    if (stopRequested_) break;
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      if (!Receive(sink)) {
        watchPort = false;
        ReportError(sink);
      }
    }
    if (stopRequested_) break;
    if (!WritePending()) ReportError(sink);
    assembler_.HandOnDue(SinceStart(), [&](const std::uint8_t* data, std::size_t length) { HandOn(sink, data, length); });
  }
}

bool CSerialPort::Receive(TransportSink& sink) {
  const ssize_t count = ::read(fd_, readBuffer_.data(), readBuffer_.size());
  if (count < 0) return errno == EAGAIN || errno == EINTR;
  if (count == 0) return false;  // hung up: the device is gone
  assembler_.Feed(readBuffer_.data(), static_cast<std::size_t>(count), streaming_, SinceStart(),
                  [&](const std::uint8_t* data, std::size_t length) { HandOn(sink, data, length); });
  return true;
}

// Once a handler has stopped the reader, nothing more is handed on.
void CSerialPort::HandOn(TransportSink& sink, const std::uint8_t* data, std::size_t length) {
  if (!stopRequested_) sink.OnBlock(data, length);
}

void CSerialPort::ReportError(TransportSink& sink) {
  if (!stopRequested_) sink.OnPortError();
}

bool CSerialPort::WritePending() {
  {
    std::lock_guard lock(writeLock_);
    if (!writeRequested_) return true;
    writeRequested_ = false;
    writing_.assign(writeRequest_.begin(), writeRequest_.end());
  }
  // Whatever is left of an earlier reply is stale once a new request goes out.
  ::tcflush(fd_, TCIOFLUSH);
  assembler_.Clear();
  return WriteAll(writing_.data(), writing_.size());
}

bool CSerialPort::WriteAll(const std::uint8_t* data, std::size_t length) {
  const auto deadline = Clock::now() + WriteTimeBase + WriteTimePerByte * static_cast<int>(length);
  bool wokenMeanwhile = false;
  bool ok = true;
  while (length > 0) {
    const ssize_t written = ::write(fd_, data, length);
    if (written > 0) {
      data += written;
      length -= static_cast<std::size_t>(written);
      continue;
    }
    if ((written < 0 && errno != EAGAIN && errno != EINTR) || Clock::now() >= deadline) {
      ok = false;
      break;
    }
    // A device that takes no more bytes must not hold up a shutdown.
    pollfd fds[2] = {{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}};
    if (::poll(fds, 2, MillisecondsUntil(deadline)) < 0 && errno != EINTR) {
      ok = false;
      break;
    }
    if (stopRequested_) break;
    if (fds[1].revents & POLLIN) {
      std::uint64_t count = 0;
      [[maybe_unused]] const auto drained = ::read(wakeFd_, &count, sizeof count);
      wokenMeanwhile = true;
    }
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
      ok = false;
      break;
    }
  }
  // A request sent meanwhile still has to be picked up by the loop.
  if (wokenMeanwhile) Wake();
  return ok;
}

std::string PermissionAdvice(const std::string& port, const std::optional<std::string>& group,
                             const std::string& user, bool accountInGroup) {
  if (!group) return "You may not open " + port + ": you need read and write access to it.";
  if (accountInGroup) {
    return "You may not open " + port + " yet. You were added to its group \"" + *group +
           "\" after this session began: log out and log in again.";
  }
  return "You may not open " + port + ". It belongs to the group \"" + *group +
         "\": ask your administrator to add you to that group (sudo usermod -aG " + *group + " " + user +
         "), then log out and log in again.";
}

namespace {

bool ProcessHasGroup(gid_t gid) {
  if (::getegid() == gid) return true;
  std::vector<gid_t> groups(NGROUPS_MAX);
  const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
  return std::find(groups.begin(), groups.begin() + std::max(count, 0), gid) != groups.begin() + std::max(count, 0);
}

bool AccountListedIn(const passwd& account, gid_t gid) {
  std::vector<gid_t> groups(NGROUPS_MAX);
  int count = static_cast<int>(groups.size());
  if (::getgrouplist(account.pw_name, account.pw_gid, groups.data(), &count) < 0) return false;
  return std::find(groups.begin(), groups.begin() + count, gid) != groups.begin() + count;
}

}  // namespace

std::string PermissionAdviceFor(const std::string& port) {
  const passwd* account = ::getpwuid(::geteuid());
  const std::string user = account ? account->pw_name : "$USER";
  struct stat info {};
  const group* owner = ::stat(port.c_str(), &info) == 0 ? ::getgrgid(info.st_gid) : nullptr;
  // Without a named group, or with one the process already has, joining a
  // group would not help: the device's mode keeps the user out.
  if (!owner || info.st_gid == 0 || ProcessHasGroup(info.st_gid)) {
    return PermissionAdvice(port, std::nullopt, user, false);
  }
  return PermissionAdvice(port, std::string(owner->gr_name), user, account && AccountListedIn(*account, info.st_gid));
}

}  // namespace tarvin
