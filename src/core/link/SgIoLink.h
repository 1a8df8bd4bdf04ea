#pragma once
#include <scsi/sg.h>

#include <functional>

#include "core/link/ScsiLink.h"

namespace tarvin {

// Hands one request to the SCSI generic driver: ioctl(fd, SG_IO, &request)
// on the system; tests record the request instead.
using SgIoCall = std::function<int(int fd, sg_io_hdr_t& request)>;

int SystemSgIo(int fd, sg_io_hdr_t& request);

// ScsiLink over the Linux SCSI generic driver (/dev/sg*, also /dev/sd*).
// Reads and writes wait at most SgIoTimeoutMs; the sense data is collected
// but not examined: any failure of the command is a failed exchange.
class SgIoLink final : public ScsiLink {
 public:
  explicit SgIoLink(SgIoCall call = SystemSgIo) : call_(std::move(call)) {}
  ~SgIoLink() override { Close(); }
  SgIoLink(const SgIoLink&) = delete;
  SgIoLink& operator=(const SgIoLink&) = delete;

  OpenResult Open(const std::string& device) override;
  bool Read(std::span<const std::uint8_t> command, std::span<std::uint8_t> data) override;
  bool Write(std::span<const std::uint8_t> command, std::span<const std::uint8_t> data) override;
  void Close() override;

 private:
  bool Transfer(int direction, std::span<const std::uint8_t> command, void* data, std::size_t length,
                std::span<unsigned char> sense);

  SgIoCall call_;
  int fd_ = -1;
};

inline constexpr unsigned SgIoTimeoutMs = 1'000'000;
inline constexpr std::size_t ReadSenseLength = 24;
inline constexpr std::size_t WriteSenseLength = 32;

// What a user who may not open a SCSI device is told.
std::string ScsiPermissionAdvice(const std::string& device);

}  // namespace tarvin
