#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "core/link/Transport.h"

namespace tarvin {

// A SCSI device reached with pass-through commands: each exchange is one
// command block and one data transfer in one direction. The system's SG_IO
// implements it; tests and benchmarks put a simulated device behind it.
class ScsiLink {
 public:
  virtual ~ScsiLink() = default;
  // Closes a device opened before.
  virtual OpenResult Open(const std::string& device) = 0;
  // Sends `command` and reads exactly data.size() bytes; false on any
  // failure or a shorter answer.
  virtual bool Read(std::span<const std::uint8_t> command, std::span<std::uint8_t> data) = 0;
  // Sends `command` followed by `data`; false on any failure.
  virtual bool Write(std::span<const std::uint8_t> command, std::span<const std::uint8_t> data) = 0;
  virtual void Close() = 0;
};

// Makes a link of its own for each user (the engine's thread, a download's worker).
using ScsiLinkFactory = std::function<std::unique_ptr<ScsiLink>()>;

}  // namespace tarvin
