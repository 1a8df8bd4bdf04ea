/*
 * Wraps one libcurl easy handle with the settings the outlets share, and reads secrets from files.
 * The constructor prepares the handle, the caller adds its own options through Handle and, if
 * wanted, TrustAuthority, and Perform then runs the transfer and words the failure. A handle that
 * could not be made stays null until Perform reports it, so callers must test Handle before
 * setting options.
 */
#include "outlets/CurlTransfer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>

namespace tarvin::outlets {
namespace {

constexpr std::size_t LongestSecret = 4096;

// libcurl's global setup has to come before the first handle; call_once makes threads that arrive
// together wait for it.
void InitialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlTransfer::CurlTransfer(const std::string& url, int timeoutSeconds) {
  InitialiseOnce();
  curl_ = curl_easy_init();
  if (curl_ == nullptr) return;
  curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
  // libcurl writes into this member during the transfer, so the object must stay in place as long
  // as the handle lives.
  curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
  curl_easy_setopt(curl_, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
  curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  // Certificates and host names are checked (libcurl's default, said here
  // so no later change loosens it).
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https,smtp,smtps");
  curl_easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
}

// An empty file leaves libcurl's default authorities in force. Both values are kept for the
// messages in Perform.
void CurlTransfer::TrustAuthority(const std::filesystem::path& file, std::string setting) {
  authority_ = file;
  authoritySetting_ = std::move(setting);
  if (curl_ != nullptr && !file.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, file.c_str());
}

CurlTransfer::~CurlTransfer() {
  if (curl_ != nullptr) curl_easy_cleanup(curl_);
}

Result<void> CurlTransfer::Perform(const std::string& what) {
  if (curl_ == nullptr) return Failure{what + ": libcurl could not start"};
  const CURLcode code = curl_easy_perform(curl_);
  if (code == CURLE_OK) return {};
  // libcurl may leave the buffer empty; the general text for the code stands in then.
  const std::string detail = error_[0] != '\0' ? std::string(error_) : std::string(curl_easy_strerror(code));
  const std::string trusted =
      authority_.empty() ? "the system's authorities" : "the authority in " + authority_.string();
  const std::string named = authoritySetting_.empty() ? std::string() : " (" + authoritySetting_ + ")";
  switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
      return Failure{what + ": its TLS certificate is not trusted (" + detail + "); it was checked against " + trusted +
                     (!authority_.empty() ? named
                      : authoritySetting_.empty() ? std::string()
                                                  : "; " + authoritySetting_ + " can name the authority of its own")};
    case CURLE_USE_SSL_FAILED:
      return Failure{what + ": it offers no STARTTLS, so nothing was sent (" + detail + ")"};
    case CURLE_SSL_CACERT_BADFILE: return Failure{what + ": " + trusted + named + " cannot be used (" + detail + ")"};
    default: return Failure{what + ": " + detail};
  }
}

Result<std::string> ReadSecret(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line)) {
    return Failure{"cannot read " + file + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string())};
  }
  // getline removes the '\n' but not a '\r' before it: "abc\r\n" arrives as "abc\r" and leaves as
  // "abc".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // 4096 bytes still pass, 4097 are refused.
  if (line.empty() || line.size() > LongestSecret) return Failure{file + " holds no usable secret on its first line"};
  return line;
}

}  // namespace tarvin::outlets
