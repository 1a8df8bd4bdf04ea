#pragma once
#include <curl/curl.h>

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
  // Runs the transfer; the failure says what went wrong in curl's words,
  // prefixed with `what`.
  Result<void> Perform(const std::string& what);

 private:
  CURL* curl_;
  char error_[CURL_ERROR_SIZE]{};
};

// The first line of a secret file (a password, a token), without its line
// end. The failure names the file, never its content.
Result<std::string> ReadSecret(const std::string& file);

}  // namespace tarvin::outlets
