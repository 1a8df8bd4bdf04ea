/*
 * Keeps an Ed25519 private key as a PEM file and signs messages with it. OpenOrCreate reads the
 * file or, when there is none, generates a key and writes it; either way the public half is
 * derived from the loaded private key, so the two match. PublicKeyIn follows the reading path
 * alone and drops the private key on return. Reading and making report problems as a Failure,
 * while Sign throws.
 */
#include "core/crypto/InstallationKey.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <stdexcept>
#include <string>

#include "core/base/FileBytes.h"
#include "core/crypto/OpenSslHandles.h"

namespace tarvin {

// Owns the OpenSSL key. EVP_PKEY_free accepts null, so an object whose key was never filled can be
// dropped on an error path.
struct InstallationKey::Private {
  EVP_PKEY* key = nullptr;
  ~Private() { EVP_PKEY_free(key); }
};

namespace {

// Key texts are wiped from memory once used.
struct SecretText {
  std::string bytes;
  ~SecretText() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Far above the size of an Ed25519 PEM text, and small enough that the size cast to int in
// ReadKeyFile cannot overflow.
constexpr std::size_t MaxKeyFileBytes = 16 * 1024;

std::unique_ptr<InstallationKey::Private> NewKey() {
  const KeyContextHandle context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
  auto key = std::make_unique<InstallationKey::Private>();
  // Key generation allocates the key itself because key->key starts as null.
  if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &key->key) != 1) {
    return nullptr;
  }
  return key;
}

bool KeyPem(EVP_PKEY* key, SecretText& pem) {
  const BioHandle bio(BIO_new(BIO_s_secmem()));
  // No cipher and no passphrase are given, so the PEM text is unencrypted and the file's mode is
  // what guards it.
  if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return false;
  char* data = nullptr;
  const long length = BIO_get_mem_data(bio.get(), &data);
  // BIO_get_mem_data hands out a pointer into the BIO's own buffer, so the text must be copied
  // before the BIO is freed.
  pem.bytes.assign(data, static_cast<std::size_t>(length));
  return true;
}

Result<std::unique_ptr<InstallationKey::Private>> ReadKeyFile(const std::filesystem::path& file) {
  SecretText pem;
  switch (ReadFileBytes(file, MaxKeyFileBytes, pem.bytes)) {
    case FileReadStatus::CannotOpen: return Failure{"Cannot read the installation key " + file.string() + "."};
    case FileReadStatus::TooLarge: return Failure{file.string() + " is not an installation key."};
    case FileReadStatus::Ok: break;
  }
  // The BIO reads straight from pem.bytes without copying; pem is declared first and so outlives
  // it.
  const BioHandle bio(BIO_new_mem_buf(pem.bytes.data(), static_cast<int>(pem.bytes.size())));
  auto key = std::make_unique<InstallationKey::Private>();
  if (bio) key->key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr);
  // A well-formed PEM key of another type, such as RSA, is refused here too.
  if (key->key == nullptr || EVP_PKEY_id(key->key) != EVP_PKEY_ED25519) {
    return Failure{file.string() + " is not an installation key."};
  }
  return key;
}

// Writes a new key under KeyFileName, created 0600; when another process
// made one meanwhile, that one is kept and read.
Result<std::unique_ptr<InstallationKey::Private>> CreateKeyFile(const std::filesystem::path& file) {
  std::unique_ptr<InstallationKey::Private> key = NewKey();
  SecretText pem;
  if (!key || !KeyPem(key->key, pem)) return Failure{"The installation key could not be made."};
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // A folder that cannot be made skips the write, and its error ends up in the message below.
  if (!error && WriteFileReplacing(file, pem.bytes, ExistingFile::Keep, &error, 0600)) return key;
  // The key just generated is discarded, so both processes go on with the same key.
  if (error == std::errc::file_exists) return ReadKeyFile(file);
  return Failure{"The installation key cannot be made in " + file.parent_path().string() + ": " + error.message() +
                 "."};
}

Result<PublicKey> PublicHalf(EVP_PKEY* key) {
  PublicKey::Raw raw{};
  std::size_t length = raw.size();
  if (EVP_PKEY_get_raw_public_key(key, raw.data(), &length) != 1 || length != raw.size()) {
    return Failure{"The installation key has no Ed25519 public key."};
  }
  return PublicKey(raw);
}

}  // namespace

InstallationKey::InstallationKey(std::unique_ptr<Private> key, const PublicKey& publicKey)
    : private_(std::move(key)), public_(publicKey) {}

InstallationKey::~InstallationKey() = default;

Result<std::shared_ptr<const InstallationKey>> InstallationKey::OpenOrCreate(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / KeyFileName;
  std::error_code ignored;
  // A failed existence check counts as no file; creation then still keeps a file that turns out to
  // be there.
  Result<std::unique_ptr<Private>> key =
      std::filesystem::exists(file, ignored) ? ReadKeyFile(file) : CreateKeyFile(file);
  if (!key) return Failure{key.error()};
  const Result<PublicKey> publicKey = PublicHalf(key.value()->key);
  if (!publicKey) return Failure{publicKey.error()};
  // The constructor is private, so std::make_shared cannot reach it.
  return std::shared_ptr<const InstallationKey>(new InstallationKey(std::move(key.value()), publicKey.value()));
}

Result<PublicKey> InstallationKey::PublicKeyIn(const std::filesystem::path& folder) {
  const Result<std::unique_ptr<Private>> key = ReadKeyFile(folder / KeyFileName);
  if (!key) return Failure{key.error()};
  return PublicHalf(key.value()->key);
}

Ed25519Signature InstallationKey::Sign(std::string_view message) const {
  Ed25519Signature signature{};
  std::size_t length = signature.size();
  const DigestContextHandle context(EVP_MD_CTX_new());
  // Ed25519 does its own hashing, so no digest is named, and OpenSSL takes the message in one call
  // rather than in updates.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, private_->key) != 1 ||
      EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                     message.size()) != 1) {
    // Signing with a loaded Ed25519 key fails only when memory runs out.
    throw std::runtime_error("Ed25519 signing failed");
  }
  return signature;
}

}  // namespace tarvin
