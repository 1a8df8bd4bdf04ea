#pragma once
#include <curl/curl.h>

#include <filesystem>
#include <string>

#include "core/base/Result.h"

namespace tarvin::outlets {

// One libcurl transfer: the handle, the error text it fills and the time
// limit every outlet sets. Never verbose, so no secret reaches a trace.
class CurlTransfer {
 public:
  CurlTransfer(const std::string& url, int timeoutSeconds);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* Handle() { return curl_; }
  // The server's certificate must be signed by the authority in `file`
  // (empty: by one of the system's); `setting` is the profile key that
  // names it, for the message when it is not.
  void TrustAuthority(const std::filesystem::path& file, std::string setting);
  // Runs the transfer; the failure says what went wrong, prefixed with
  // `what`: in plain words for the TLS troubles (a certificate not trusted,
  // no STARTTLS), with curl's own after them.
  Result<void> Perform(const std::string& what);

 private:
  CURL* curl_;
  char error_[CURL_ERROR_SIZE]{};
  std::filesystem::path authority_;
  std::string authoritySetting_;
};

// The first line of a secret file (a password, a token), without its line
// end. The failure names the file, never its content.
Result<std::string> ReadSecret(const std::string& file);

}  // namespace tarvin::outlets
