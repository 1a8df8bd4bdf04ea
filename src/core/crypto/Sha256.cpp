/*
 * Wraps an OpenSSL digest context so that text can be hashed in pieces or in one call; Sha256 is
 * simply a stream fed once and peeked. Every OpenSSL failure becomes a runtime_error.
 */
#include "core/crypto/Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace tarvin {

struct Sha256Stream::Context {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(context); }
};

Sha256Stream::Sha256Stream() : context_(std::make_unique<Context>()) {
  // Only an allocation failure stops a digest that the library always has.
  if (context_->context == nullptr || EVP_DigestInit_ex(context_->context, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not available");
  }
}

Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::Update(std::string_view bytes) {
  if (EVP_DigestUpdate(context_->context, bytes.data(), bytes.size()) != 1) throw std::runtime_error("SHA-256 failed");
}

Sha256Digest Sha256Stream::Peek() const {
  // Finalizing ends a context, so it is done on a copy and the stream can still be fed. The copy
  // starts with an allocated context that its destructor frees, even on a throw.
  Context copy;
  Sha256Digest digest{};
  if (copy.context == nullptr || EVP_MD_CTX_copy_ex(copy.context, context_->context) != 1 ||
      EVP_DigestFinal_ex(copy.context, digest.data(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

Sha256Digest Sha256(std::string_view bytes) {
  Sha256Stream stream;
  stream.Update(bytes);
  return stream.Peek();
}

}  // namespace tarvin
