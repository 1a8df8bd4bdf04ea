#include "core/state/SettingsPassword.h"

#include <crypt.h>

#include <cstring>
#include <memory>

#include "core/state/Options.h"

namespace tarvin {
namespace {

// The strongest method libcrypt offers by default (yescrypt on Debian 12);
// the salt comes from the system's random source.
std::string NewSalt() {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn(nullptr, 0, nullptr, 0, salt, sizeof salt)) return {};
  return salt;
}

std::string Crypt(std::string_view password, const std::string& setting) {
  // crypt takes NUL-terminated text: a password holding a NUL cannot be hashed faithfully.
  if (password.find('\0') != std::string_view::npos) return {};
  const std::string phrase(password);
  auto data = std::make_unique<crypt_data>();
  const char* hash = crypt_r(phrase.c_str(), setting.c_str(), data.get());
  // Failures give NULL or a string starting with '*'.
  if (!hash || hash[0] != '$') return {};
  std::string result = hash;
  std::memset(data.get(), 0, sizeof *data);
  return result;
}

// Compares without stopping at the first difference.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::string HashManagementPassword(std::string_view password) {
  const std::string salt = NewSalt();
  if (salt.empty()) return {};
  return Crypt(password, salt);
}

bool PasswordMatchesHash(std::string_view password, std::string_view hash) {
  if (hash.empty() || hash.front() != '$') return false;
  const std::string computed = Crypt(password, std::string(hash));
  return !computed.empty() && SameBytes(computed, hash);
}

bool SetManagementPassword(Options& options, std::string_view newPassword) {
  if (newPassword.empty()) return false;
  std::string hash = HashManagementPassword(newPassword);
  if (hash.empty()) return false;
  options.ManagementPasswordHash = std::move(hash);
  return true;
}

bool ManagementPasswordMatches(const Options& options) {
  // The typed password starts empty every run; empty never unlocks.
  if (options.ManagementPassword.empty()) return false;
  return PasswordMatchesHash(options.ManagementPassword, options.ManagementPasswordHash);
}

}  // namespace tarvin
