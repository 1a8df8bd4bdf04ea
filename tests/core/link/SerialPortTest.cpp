/*
 * Drives CSerialPort over a pseudo-terminal, with the test playing the device on the master end
 * while the port opens the slave. Bytes from WriteMaster pass through the port's reader into a
 * RecordingSink, whose lock and condition variable let the test wait for them; what Send puts out
 * is read back with ReadMaster. The port has to be open before its reader is started. Further
 * tests cover opens that are refused, one of them tried from a child process under another user,
 * and the wording of the advice given then.
 */
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/link/CSerialPort.h"
#include "core/link/Frame.h"
#include "core/link/PseudoTerminal.h"

namespace tarvin {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes MakeFrame(std::uint8_t code, const Bytes& data) {
  // The array has one place more than the serial number for the literal's NUL; the span below
  // leaves it out.
  static constexpr char Serial[SerialLength + 1] = "A123456789";
  Bytes frame(EmptyFrameLength + data.size());
  BuildFrame(frame, std::span<const char, SerialLength>(Serial, SerialLength), code, data);
  return frame;
}

// Records what the reader hands on and lets the test wait for it.
class RecordingSink : public TransportSink {
 public:
  void OnBlock(const std::uint8_t* data, std::size_t length) override {
    std::lock_guard lock(mutex_);
    // The bytes are copied under the lock, so the test can look at them later without depending on
    // the reader's buffer.
    blocks_.emplace_back(data, data + length);
    changed_.notify_all();
  }
  void OnPortError() override {
    std::lock_guard lock(mutex_);
    ++errors_;
    changed_.notify_all();
  }
  bool WaitForBlocks(std::size_t count) {
    std::unique_lock lock(mutex_);
    // The condition is tested before waiting, so blocks that came earlier are not missed. The
    // count covers everything since the sink was made, as blocks are never removed. After 5 s
    // without enough of them the result is false.
    return changed_.wait_for(lock, 5s, [&] { return blocks_.size() >= count; });
  }
  bool WaitForError() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 5s, [&] { return errors_ > 0; });
  }
  std::vector<Bytes> Blocks() {
    // The caller gets a copy and can compare it while the reader goes on adding blocks.
    std::lock_guard lock(mutex_);
    return blocks_;
  }
  int Errors() {
    std::lock_guard lock(mutex_);
    return errors_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> blocks_;
  int errors_ = 0;
};

void WriteMaster(const PseudoTerminal& pty, const Bytes& bytes) {
  // The whole of it must go out in one write. A failed ASSERT leaves only this helper, and the
  // calling test runs on.
  ASSERT_EQ(::write(pty.Master(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Reads exactly count bytes from the master, or what came within 5 s.
Bytes ReadMaster(const PseudoTerminal& pty, std::size_t count) {
  Bytes got;
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
    pollfd in{pty.Master(), POLLIN, 0};
    // The short wait brings the loop back to its deadline at least about every 100 ms while the
    // line is silent.
    if (::poll(&in, 1, 100) <= 0) continue;
    std::uint8_t buffer[256];
    // Asking for no more than is still missing leaves later bytes on the line for the next call.
    const ssize_t n = ::read(pty.Master(), buffer, std::min(sizeof buffer, count - got.size()));
    if (n > 0) got.insert(got.end(), buffer, buffer + n);
  }
  return got;
}

class SerialPortOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    const Result<void> opened = pty.Open();
    ASSERT_TRUE(opened.ok()) << opened.error();
  }
  // Opens at 19200 and only then starts the reader. If the open fails, the ASSERT returns before
  // StartReader is reached.
  void OpenAndStart() {
    const OpenResult result = port.OpenPort(pty.SlavePath(), 19200);
    ASSERT_EQ(result.status, OpenStatus::Opened) << result.detail;
    port.StartReader(sink);
  }

  PseudoTerminal pty;
  CSerialPort port;
  RecordingSink sink;
};

TEST_F(SerialPortOnPty, RequestGoesOutAndAReplyInPiecesComesBackAsOneBlock) {
  OpenAndStart();
  const Bytes request = MakeFrame('Q', {});
  port.Send(request.data(), request.size());
  EXPECT_EQ(ReadMaster(pty, request.size()), request);

  const Bytes reply = MakeFrame('R', {0x01, 0x40});
  // The reply is cut after nine bytes, and the pause gives the reader time to take up the first
  // piece by itself. It must be held until the rest has come, or two blocks would be recorded.
  WriteMaster(pty, Bytes(reply.begin(), reply.begin() + 9));
  std::this_thread::sleep_for(20ms);
  WriteMaster(pty, Bytes(reply.begin() + 9, reply.end()));
  ASSERT_TRUE(sink.WaitForBlocks(1));
  EXPECT_EQ(sink.Blocks(), std::vector<Bytes>{reply});
  EXPECT_EQ(sink.Errors(), 0);
}

TEST_F(SerialPortOnPty, JoinedRepliesAndTrailingBytesArriveAsSeparateBlocks) {
  OpenAndStart();
  const Bytes first = MakeFrame('X', {0x01, 0x02, 0x03});
  const Bytes second = MakeFrame('X', {0x04});
  const Bytes tail = {0x11, 0x22};
  Bytes all = first;
  all.insert(all.end(), second.begin(), second.end());
  all.insert(all.end(), tail.begin(), tail.end());
  // Everything goes out in a single write, so no gap in time shows where the first frame ends and
  // the second begins.
  WriteMaster(pty, all);
  // The two frames go on at once; the tail after the line falls quiet.
  ASSERT_TRUE(sink.WaitForBlocks(3));
  EXPECT_EQ(sink.Blocks(), (std::vector<Bytes>{first, second, tail}));
}

TEST_F(SerialPortOnPty, ARequestDiscardsWhatIsLeftOfAnEarlierReply) {
  OpenAndStart();
  const Bytes stale = MakeFrame('R', {0x01, 0x40});
  // Ten bytes of a frame that is never finished. The pause lets the reader pick them up before
  // Send is called; if they were kept, they would end up in front of the next reply.
  WriteMaster(pty, Bytes(stale.begin(), stale.begin() + 10));
  std::this_thread::sleep_for(20ms);
  const Bytes request = MakeFrame('Q', {});
  port.Send(request.data(), request.size());
  EXPECT_EQ(ReadMaster(pty, request.size()), request);
  const Bytes reply = MakeFrame('s', {0x01});
  WriteMaster(pty, reply);
  ASSERT_TRUE(sink.WaitForBlocks(1));
  // The wait gives a late block made of the stale bytes time to show up, so that the comparison
  // would catch it.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(sink.Blocks(), std::vector<Bytes>{reply});
}

TEST_F(SerialPortOnPty, AVanishedPeerIsOnePortErrorAndTheReaderStaysUntilStopped) {
  OpenAndStart();
  // Closing the master hangs up the slave, which the reader meets as an error on its line.
  pty.Close();
  ASSERT_TRUE(sink.WaitForError());
  // A reader that reported each failed attempt would have counted further errors by the end of
  // this pause.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(sink.Errors(), 1);
  // Writing to the vanished line fails and says so once more.
  const Bytes request = MakeFrame('Q', {});
  port.Send(request.data(), request.size());
  // WaitForError is of no use here, since the first error already satisfies it. The count is
  // polled until the second one arrives.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (sink.Errors() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(sink.Errors(), 2);
  port.ClosePort();
}

TEST_F(SerialPortOnPty, StopReaderFromInsideTheHandlerEndsDelivery) {
  // Calls StopReader out of the reader's own callback, so the stop cannot wait for that reader to
  // finish: it would be waiting for itself. The block is recorded first, so the test still sees
  // the one that caused the stop.
  struct StoppingSink : RecordingSink {
    CSerialPort* port = nullptr;
    void OnBlock(const std::uint8_t* data, std::size_t length) override {
      RecordingSink::OnBlock(data, length);
      port->StopReader();
    }
  } stopping;
  stopping.port = &port;
  ASSERT_TRUE(port.OpenPort(pty.SlavePath(), 9600));
  port.StartReader(stopping);
  const Bytes frame = MakeFrame('X', {0x01});
  // Both frames arrive together, so the second is already on its way when the handler stops the
  // reader. The count of 1 after the pause shows that it was not delivered.
  Bytes twice = frame;
  twice.insert(twice.end(), frame.begin(), frame.end());
  WriteMaster(pty, twice);
  ASSERT_TRUE(stopping.WaitForBlocks(1));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(stopping.Blocks().size(), 1u);
  // The port stays open: a new reader picks up where the old one stopped.
  port.StartReader(sink);
  WriteMaster(pty, frame);
  ASSERT_TRUE(sink.WaitForBlocks(1));
}

TEST_F(SerialPortOnPty, ASecondOpenOfAHeldPortIsBusy) {
  OpenAndStart();
  CSerialPort other;
  const OpenResult second = other.OpenPort(pty.SlavePath(), 19200);
  EXPECT_EQ(second.status, OpenStatus::Busy);
  EXPECT_NE(second.detail.find("in use"), std::string::npos) << second.detail;
  port.ClosePort();
  // The refused attempt leaves the object usable: the same one opens the port as soon as the
  // holder has closed it.
  EXPECT_EQ(other.OpenPort(pty.SlavePath(), 19200).status, OpenStatus::Opened);
}

TEST_F(SerialPortOnPty, UnknownSpeedIsAPortErrorOnceTheReaderRuns) {
  // A speed that cannot be set does not fail the open. The caller learns of it only through
  // OnPortError, once a reader has been started with a sink.
  const OpenResult result = port.OpenPort(pty.SlavePath(), 12345);
  EXPECT_EQ(result.status, OpenStatus::Opened);
  port.StartReader(sink);
  ASSERT_TRUE(sink.WaitForError());
}

TEST(SerialPortOpen, MissingAndNonTerminalPathsAreRefusedPlainly) {
  CSerialPort port;
  EXPECT_EQ(port.OpenPort("/dev/tarvin-no-such-port", 19200).status, OpenStatus::NotFound);
  // /dev/null exists and can be opened, so it passes the checks for a missing or forbidden path
  // and fails only for not being a terminal.
  const OpenResult file = port.OpenPort("/dev/null", 19200);
  EXPECT_EQ(file.status, OpenStatus::Failed);
  EXPECT_NE(file.detail.find("not a serial port"), std::string::npos) << file.detail;
}

// Runs the open as the unprivileged user "nobody" in a child process, so the
// kernel's own checks apply even when the tests run as root.
OpenResult OpenAsNobody(const std::string& path) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  // The child reports through the pipe: the status as a number, a newline, then the detail. It
  // leaves with _exit so that it neither returns into the test runner nor runs the parent's exit
  // handlers.
  if (child == 0) {
    ::close(pipeFds[0]);
    // The groups have to go before the user, since a process that has given up root may no longer
    // change them. Exit code 2 leaves the pipe empty.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    CSerialPort port;
    const OpenResult result = port.OpenPort(path, 19200);
    const std::string message = std::to_string(static_cast<int>(result.status)) + "\n" + result.detail;
    [[maybe_unused]] auto written = ::write(pipeFds[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string message;
  char buffer[512];
  // read returns 0 only once no write end is open any more, which is why the parent closes its own
  // copy first.
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only the first newline separates the two parts, so a detail of several lines comes through
  // whole. No newline at all means that the child wrote nothing.
  const auto newline = message.find('\n');
  if (newline == std::string::npos) return {OpenStatus::Failed, "child could not drop privileges"};
  return {static_cast<OpenStatus>(std::stoi(message.substr(0, newline))), message.substr(newline + 1)};
}

TEST_F(SerialPortOnPty, AnotherUserIsToldWhichGroupToJoinOrThatThePortIsHeld) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  const group* dialout = ::getgrnam("dialout");
  if (!dialout) GTEST_SKIP() << "no dialout group";
  // Owner root, group dialout and mode 0660 shut the child out: it is not the owner, and it has
  // dropped its supplementary groups.
  ASSERT_EQ(::chown(pty.SlavePath().c_str(), 0, dialout->gr_gid), 0);
  ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0660), 0);
  const OpenResult denied = OpenAsNobody(pty.SlavePath());
  EXPECT_EQ(denied.status, OpenStatus::PermissionDenied) << denied.detail;
  EXPECT_NE(denied.detail.find("group \"dialout\""), std::string::npos) << denied.detail;
  EXPECT_NE(denied.detail.find("usermod -aG dialout nobody"), std::string::npos) << denied.detail;

  // With access granted, the kernel's exclusive hold keeps the second user out.
  ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0666), 0);
  OpenAndStart();
  // The mode bits now let everyone in, so the refusal has to come from the port being held.
  const OpenResult held = OpenAsNobody(pty.SlavePath());
  EXPECT_EQ(held.status, OpenStatus::Busy) << held.detail;
}

// The last argument tells whether the user has already been added to the group without this
// session knowing it. Then the usermod command is left out and logging in again is enough. Without
// a group name the text states only which access is needed.
TEST(PermissionAdvice, NamesTheGroupAndWhatToDo) {
  EXPECT_EQ(PermissionAdvice("/dev/ttyUSB0", "dialout", "alice", false),
            "You may not open /dev/ttyUSB0. It belongs to the group \"dialout\": ask your administrator to add you "
            "to that group (sudo usermod -aG dialout alice), then log out and log in again.");
  EXPECT_EQ(PermissionAdvice("/dev/ttyACM0", "uucp", "bob", true),
            "You may not open /dev/ttyACM0 yet. You were added to its group \"uucp\" after this session began: log "
            "out and log in again.");
  EXPECT_EQ(PermissionAdvice("/dev/ttyS0", std::nullopt, "bob", false),
            "You may not open /dev/ttyS0: you need read and write access to it.");
}

}  // namespace
}  // namespace tarvin
