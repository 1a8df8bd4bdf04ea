#include "core/collect/CollectRule.h"

namespace tarvin {
namespace {

// Quotes and backslashes would end the value, glob characters would widen
// it, control bytes would not survive the file: each stands as '?'.
std::string Quoted(const std::string& value) {
  std::string quoted = "\"";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '*' && c != '?' && c != '[' &&
                       c != ']' && c != '|';
    quoted += plain ? c : '?';
  }
  return quoted + "\"";
}

}  // namespace

std::string CollectRule(const UsbIdentity& identity) {
  std::string rule = "# Tarvin: collect the logger behind this USB adapter when it is plugged in.\n";
  rule += "SUBSYSTEM==" + Quoted(identity.subsystem) + ", ATTRS{idVendor}==" + Quoted(identity.vendorId) +
          ", ATTRS{idProduct}==" + Quoted(identity.productId);
  if (!identity.serial.empty()) rule += ", ATTRS{serial}==" + Quoted(identity.serial);
  return rule + ", TAG+=\"systemd\", ENV{SYSTEMD_WANTS}+=\"tarvin-collect@%k.service\"\n";
}

}  // namespace tarvin
