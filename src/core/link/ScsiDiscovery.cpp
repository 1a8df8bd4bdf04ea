/*
 * Finds SCSI generic devices by the vendor and model text that sysfs holds for them.
 * SysfsScsiDevices walks the class directory, keeps the entries that match, sorts their names and
 * turns them into paths under the device root. NamedScsiDevice runs the same search and narrows it
 * to one path, so it returns that path or nothing.
 */
#include "core/link/ScsiDiscovery.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/link/PortEnumeration.h"

namespace tarvin {
namespace {

constexpr const char* GenericClass = "class/scsi_generic";
// sysfs attributes are one short line; a longer file is not one of them.
constexpr std::size_t MaxAttributeLength = 256;

std::string ReadAttribute(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(MaxAttributeLength, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short file makes the read fail although its bytes arrived, so the count decides the length.
  // A file that can't be opened gives empty text.
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return text;
}

bool Names(const std::filesystem::path& deviceDir, const InquiryIdentity& identity) {
  return SameInquiryText(ReadAttribute(deviceDir / "vendor"), identity.vendor) &&
         SameInquiryText(ReadAttribute(deviceDir / "model"), identity.product);
}

}  // namespace

std::vector<std::string> SysfsScsiDevices::FindDevices(const InquiryIdentity& identity) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code a missing directory ends the loop instead of throwing; names found before
  // an error are kept.
  for (std::filesystem::directory_iterator it(sysRoot_ / GenericClass, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (Names(it->path() / "device", identity)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  std::vector<std::string> devices;
  for (const std::string& name : names) devices.push_back((devRoot_ / name).string());
  return devices;
}

bool SysfsScsiDevices::IsScsiGeneric(const std::string& device) const {
  const std::filesystem::path path(device);
  std::error_code error;
  // The empty name is refused because "/dev/" would otherwise lead to the class directory itself,
  // which exists.
  return path.parent_path() == devRoot_ && !path.filename().empty() &&
         std::filesystem::is_directory(sysRoot_ / GenericClass / path.filename(), error);
}

std::vector<std::string> NamedScsiDevice::FindDevices(const InquiryIdentity& identity) {
  const std::vector<std::string> all = system_.FindDevices(identity);
  // Paths are compared as text, so "/dev//sg3" does not find "/dev/sg3".
  if (std::find(all.begin(), all.end(), device_) == all.end()) return {};
  return {device_};
}

}  // namespace tarvin
