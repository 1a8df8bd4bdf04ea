/*
 * Holds an Ed25519 public key as its 32 raw bytes and builds a temporary OpenSSL key from them to
 * write PEM or check a signature. FromPem goes the other way and reduces a PEM text to those
 * bytes. Parsing explains a refusal in a Failure, while Pem gives empty text and Verifies gives
 * false.
 */
#include "core/crypto/PublicKey.h"

#include <openssl/pem.h>

#include "core/crypto/OpenSslHandles.h"
#include "core/crypto/Sha256.h"

namespace tarvin {
namespace {

KeyHandle OpenSslKey(const PublicKey::Raw& raw) {
  // The handle is null when OpenSSL cannot make the key, so callers test it before use.
  return KeyHandle(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()));
}

}  // namespace

Result<PublicKey> PublicKey::FromPem(std::string_view pem) {
  const BioHandle bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return Failure{"Out of memory."};
  const KeyHandle key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key) return Failure{"It is not a PEM public key."};
  if (EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return Failure{"It is not an Ed25519 public key."};
  Raw raw{};
  std::size_t length = raw.size();
  if (EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &length) != 1 || length != raw.size()) {
    return Failure{"It is not an Ed25519 public key."};
  }
  return PublicKey(raw);
}

std::string PublicKey::Pem() const {
  const auto key = OpenSslKey(raw_);
  const BioHandle bio(BIO_new(BIO_s_mem()));
  if (!key || !bio || PEM_write_bio_PUBKEY(bio.get(), key.get()) != 1) return {};
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(length));
}

// Hashing the raw bytes rather than the PEM text keeps the fingerprint independent of line breaks
// and headers.
std::string PublicKey::Fingerprint() const { return HexText(Sha256({reinterpret_cast<const char*>(raw_.data()), raw_.size()})); }

bool PublicKey::Verifies(std::string_view message, const Ed25519Signature& signature) const {
  const auto key = OpenSslKey(raw_);
  const DigestContextHandle context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // OpenSSL returns 0 for a wrong signature and may return a negative value for other errors, so
  // only 1 counts as verified.
  return EVP_DigestVerify(context.get(), signature.data(), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace tarvin
