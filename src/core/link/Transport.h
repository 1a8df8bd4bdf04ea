#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvin {

// Receives what the port reads. The transport calls it on whatever thread
// reads the port; the front end marshals the call to the engine's thread and
// waits until the engine has handled the block, so only one block is in
// flight at a time.
class TransportSink {
 public:
  virtual ~TransportSink() = default;
  virtual void OnBlock(const std::uint8_t* data, std::size_t length) = 0;
  // Any open, configure, wait, read or write failure after the port opened.
  virtual void OnPortError() = 0;
};

enum class OpenStatus {
  Opened,
  NotFound,
  PermissionDenied,  // the user is not in the port's group
  Busy,              // another program holds the port
  Failed,
};

struct OpenResult {
  OpenStatus status = OpenStatus::Failed;
  // Plain words for the user when status is not Opened (which group to join, ...).
  std::string detail;
  explicit operator bool() const { return status == OpenStatus::Opened; }
};

// A byte link to one logger: a serial port, or the simulator in tests.
class Transport {
 public:
  virtual ~Transport() = default;
  // Ends a running reader and closes a previous port first.
  virtual OpenResult OpenPort(const std::string& port, std::uint32_t baud) = 0;
  virtual void StartReader(TransportSink& sink) = 0;
  // Ends the reader; the port stays open.
  virtual void StopReader() = 0;
  virtual void ClosePort() = 0;
  // Discards unread received bytes, then writes; never blocks for the reply.
  virtual void Send(const std::uint8_t* data, std::size_t length) = 0;
  // While a stream transfer runs, received bytes are handed on as they
  // arrive instead of being cut into frames.
  virtual void SetStreaming(bool streaming) = 0;
};

}  // namespace tarvin
