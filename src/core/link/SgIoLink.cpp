/*
 * Exchanges SCSI commands with a device through the SG_IO request of Linux. Open keeps the file
 * descriptor or turns the system error into a status and words for the user. Read and Write choose
 * the direction and a sense buffer, and Transfer fills the request, runs it and judges the
 * outcome. A descriptor of -1 means closed: Transfer then fails and Close does nothing.
 */
#include "core/link/SgIoLink.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace tarvin {

int SystemSgIo(int fd, sg_io_hdr_t& request) { return ::ioctl(fd, SG_IO, &request); }

std::string ScsiPermissionAdvice(const std::string& device) {
  return "You may not open " + device +
         ", the mass-storage logger: the udev rule that lets you open it (70-tarvin.rules) is not installed. "
         "Install Tarvin's package, or copy the rule to /etc/udev/rules.d, then unplug the logger and plug it in "
         "again.";
}

OpenResult SgIoLink::Open(const std::string& device) {
  // Keeps a second Open from leaking the earlier descriptor; if opening fails, the link stays
  // closed.
  Close();
  const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
  if (fd >= 0) {
    fd_ = fd;
    return {OpenStatus::Opened, {}};
  }
  // Saved at once, because building the messages may change errno.
  const int error = errno;
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return {OpenStatus::NotFound, "There is no device " + device + "."};
    case EACCES:
    case EPERM: return {OpenStatus::PermissionDenied, ScsiPermissionAdvice(device)};
    case EBUSY: return {OpenStatus::Busy, device + " is in use by another program."};
    default: return {OpenStatus::Failed, device + " can not be opened: " + std::strerror(error) + "."};
  }
}

void SgIoLink::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Without this a second Close, such as the destructor's, could close a number the system has
  // since given to another file.
  fd_ = -1;
}

bool SgIoLink::Transfer(int direction, std::span<const std::uint8_t> command, void* data, std::size_t length,
                        std::span<unsigned char> sense) {
  // The request holds the command length in one byte and the data length in an unsigned int. A
  // larger value would wrap, 256 to 0, so it is refused.
  if (fd_ < 0 || command.empty() || command.size() > std::numeric_limits<unsigned char>::max() ||
      length > std::numeric_limits<unsigned int>::max()) {
    return false;
  }
  sg_io_hdr_t request{};
  request.interface_id = 'S';
  request.dxfer_direction = direction;
  request.cmd_len = static_cast<unsigned char>(command.size());
  request.cmdp = const_cast<unsigned char*>(command.data());
  request.dxfer_len = static_cast<unsigned int>(length);
  request.dxferp = data;
  request.mx_sb_len = static_cast<unsigned char>(sense.size());
  request.sbp = sense.data();
  // In milliseconds, so a little under 17 minutes.
  request.timeout = SgIoTimeoutMs;
  if (call_(fd_, request) < 0) return false;
  // A successful ioctl only means the request was carried out; the device's own failure shows in
  // info. resid counts bytes not transferred: 32 of 36 leaves 4, a failed exchange.
  return (request.info & SG_INFO_OK_MASK) == SG_INFO_OK && request.resid == 0;
}

bool SgIoLink::Read(std::span<const std::uint8_t> command, std::span<std::uint8_t> data) {
  std::array<unsigned char, ReadSenseLength> sense{};
  return Transfer(SG_DXFER_FROM_DEV, command, data.data(), data.size(), sense);
}

bool SgIoLink::Write(std::span<const std::uint8_t> command, std::span<const std::uint8_t> data) {
  std::array<unsigned char, WriteSenseLength> sense{};
  // The driver only reads from the buffer of a transfer to the device.
  return Transfer(SG_DXFER_TO_DEV, command, const_cast<std::uint8_t*>(data.data()), data.size(), sense);
}

}  // namespace tarvin
