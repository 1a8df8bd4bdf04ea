#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "core/base/Result.h"
#include "core/crypto/PublicKey.h"

namespace tarvin {

// This installation's Ed25519 signing key. Its private half lives only in
// KeyFileName in the key folder (the settings folder, or the state folder a
// service is given), created there on first use with mode 0600; nothing here
// prints, exports or logs it.
class InstallationKey {
 public:
  static constexpr std::string_view KeyFileName = "installation-key.pem";

  // The key kept in `folder`, made there first when the folder holds none.
  // A failure says why the key could not be read or made.
  static Result<std::shared_ptr<const InstallationKey>> OpenOrCreate(const std::filesystem::path& folder);
  // Only the public half of the key kept in `folder`; never makes one.
  static Result<PublicKey> PublicKeyIn(const std::filesystem::path& folder);

  ~InstallationKey();
  InstallationKey(const InstallationKey&) = delete;
  InstallationKey& operator=(const InstallationKey&) = delete;

  const PublicKey& Public() const { return public_; }
  Ed25519Signature Sign(std::string_view message) const;

  // The OpenSSL key, known only to the source file.
  struct Private;

 private:
  InstallationKey(std::unique_ptr<Private> key, const PublicKey& publicKey);

  std::unique_ptr<Private> private_;
  PublicKey public_;
};

}  // namespace tarvin
