#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/link/ScsiInquiry.h"

namespace tarvin {

// Where the SCSI devices that may be a given device come from, best first.
// Listing opens nothing; the caller confirms the one it opens.
class ScsiDeviceSource {
 public:
  virtual ~ScsiDeviceSource() = default;
  virtual std::vector<std::string> FindDevices(const InquiryIdentity& identity) = 0;
};

// The SCSI generic devices whose vendor and model, as the kernel describes
// them under <sysRoot>/class/scsi_generic/sgN/device/, name the device. The
// root is a parameter so that tests can point it at a tree of their own.
class SysfsScsiDevices : public ScsiDeviceSource {
 public:
  explicit SysfsScsiDevices(std::filesystem::path sysRoot = "/sys", std::filesystem::path devRoot = "/dev")
      : sysRoot_(std::move(sysRoot)), devRoot_(std::move(devRoot)) {}
  std::vector<std::string> FindDevices(const InquiryIdentity& identity) override;
  // Whether `device` (e.g. /dev/sg3) is a SCSI generic device the system lists.
  bool IsScsiGeneric(const std::string& device) const;

 private:
  std::filesystem::path sysRoot_;
  std::filesystem::path devRoot_;
};

// Only the device the user named, when it is one the system lists and names
// the device.
class NamedScsiDevice : public ScsiDeviceSource {
 public:
  NamedScsiDevice(std::string device, SysfsScsiDevices system) : device_(std::move(device)), system_(std::move(system)) {}
  std::vector<std::string> FindDevices(const InquiryIdentity& identity) override;

 private:
  std::string device_;
  SysfsScsiDevices system_;
};

}  // namespace tarvin
