/*
 * Gives OpenSSL objects unique_ptr handles through one stateless deleter, whose overload is chosen
 * by the pointer type.
 */
#pragma once
#include <openssl/bio.h>
#include <openssl/evp.h>

#include <memory>

namespace tarvin {

// OpenSSL objects freed when they go out of scope.
struct OpenSslFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
  // BIO_free releases a single BIO, so a handle must not be given the head of a chain.
  void operator()(BIO* bio) const { BIO_free(bio); }
};

using KeyHandle = std::unique_ptr<EVP_PKEY, OpenSslFree>;
using KeyContextHandle = std::unique_ptr<EVP_PKEY_CTX, OpenSslFree>;
using DigestContextHandle = std::unique_ptr<EVP_MD_CTX, OpenSslFree>;
using BioHandle = std::unique_ptr<BIO, OpenSslFree>;

}  // namespace tarvin
