#pragma once
#include <sys/types.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/link/BlockAssembler.h"
#include "core/link/Transport.h"
#include "core/state/Limits.h"

namespace tarvin {

// The serial link to a logger on any terminal device: a USB serial port or a
// pseudo-terminal (the simulator). 8 data bits, no parity, 1 stop bit, RTS on,
// held exclusively while open. One reader thread waits with poll(2) on the
// port and on a wake-up descriptor; it reads, cuts the bytes into blocks and
// performs the writes, so all port I/O happens on that one thread.
//
// StopReader may be called from inside TransportSink::OnBlock/OnPortError; it
// only asks the reader to end. OpenPort, StartReader and ClosePort wait for the
// reader to end, so they must be called outside those callbacks.
class CSerialPort final : public Transport {
 public:
  CSerialPort();
  ~CSerialPort() override;
  CSerialPort(const CSerialPort&) = delete;
  CSerialPort& operator=(const CSerialPort&) = delete;

  OpenResult OpenPort(const std::string& port, std::uint32_t baud) override;
  void StartReader(TransportSink& sink) override;
  void StopReader() override;
  void ClosePort() override;
  void Send(const std::uint8_t* data, std::size_t length) override;
  void SetStreaming(bool streaming) override;

 private:
  void JoinReader();
  void CloseDescriptor();
  bool Configure(std::uint32_t baud);
  void Wake();

  // Reader thread only.
  void ReaderLoop(TransportSink& sink);
  bool Receive(TransportSink& sink);
  bool WritePending();
  bool WriteAll(const std::uint8_t* data, std::size_t length);
  void HandOn(TransportSink& sink, const std::uint8_t* data, std::size_t length);
  void ReportError(TransportSink& sink);

  int fd_ = -1;
  int wakeFd_ = -1;
  // A configuration step failed after the open; reported once the reader runs.
  bool configurationFailed_ = false;
  std::thread reader_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> streaming_{false};

  std::mutex writeLock_;
  std::vector<std::uint8_t> writeRequest_;  // guarded by writeLock_
  bool writeRequested_ = false;             // guarded by writeLock_
  std::vector<std::uint8_t> writing_;       // reader thread only

  BlockAssembler assembler_;
  std::array<std::uint8_t, FrameBufferSize> readBuffer_{};
};

// What a user who may not open a port is told: the group that owns the port
// and what to do about it. Without a group name the advice stays general.
// accountInGroup: the account is listed in the group, but this session does
// not carry it yet (it was added after logging in).
std::string PermissionAdvice(const std::string& port, const std::optional<std::string>& group,
                             const std::string& user, bool accountInGroup);

// Whether the port can be opened now as Connect opens it, with the reason when
// not. The port is opened and closed again without being configured, so its
// line settings and any program using it are left alone.
OpenResult ProbePort(const std::string& port);

// PermissionAdvice for the port as the system has it (owner group of the
// device node, the current user and their listed groups).
std::string PermissionAdviceFor(const std::string& port);

}  // namespace tarvin
