#pragma once
#include <string>
#include <string_view>

namespace tarvin {

struct Options;


// A salted one-way hash (crypt(3), yescrypt) of a password; empty on failure.
std::string HashManagementPassword(std::string_view password);

// Whether a password matches a hash made by HashManagementPassword.
bool PasswordMatchesHash(std::string_view password, std::string_view hash);

// Replaces the configured management password (stored only as its hash).
// Refuses an empty password, which would unlock for everyone.
bool SetManagementPassword(Options& options, std::string_view newPassword);

// Whether the password typed for this run (ManagementPassword) matches the
// configured one: exact, case-sensitive. An empty typed password never matches.
bool ManagementPasswordMatches(const Options& options);

}  // namespace tarvin
