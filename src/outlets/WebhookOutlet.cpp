/*
 * Posts the notification's JSON and judges the answer by its HTTP status. Deliver reads the token
 * before it opens a transfer, and has two ways to fail after that: Perform, when no answer came
 * through, and the status check, when one did.
 */
#include "outlets/WebhookOutlet.h"

#include <memory>

#include "outlets/CurlTransfer.h"

namespace tarvin::outlets {
namespace {

// The answer's body is not needed.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Declared before the transfer in Deliver, so the list outlives the handle that refers to it.
struct HeaderList {
  curl_slist* list = nullptr;
  ~HeaderList() { curl_slist_free_all(list); }
  void Add(const std::string& header) { list = curl_slist_append(list, header.c_str()); }
};

}  // namespace

Result<void> WebhookOutlet::Deliver(const Notification& notification) {
  HeaderList headers;
  headers.Add("Content-Type: application/json");
  headers.Add("Idempotency-Key: " + notification.key);
  if (!settings_.tokenFile.empty()) {
    const Result<std::string> token = ReadSecret(settings_.tokenFile.string());
    if (!token) return Failure{"the webhook token: " + token.error()};
    headers.Add("Authorization: Bearer " + token.value());
  }
  CurlTransfer transfer(settings_.webhook, settings_.timeoutSeconds);
  transfer.TrustAuthority(settings_.caFile, "[notify] ca_file");
  CURL* curl = transfer.Handle();
  if (curl != nullptr) {
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    // libcurl keeps this pointer without copying the text; `notification` must stay unchanged
    // until Perform returns. The size is given so that the length does not depend on a terminating
    // null.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, notification.json.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(notification.json.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
  }
  const Result<void> sent = transfer.Perform("the webhook " + settings_.webhook);
  // A null handle also ends here, before curl_easy_getinfo would use it.
  if (!sent) return sent;
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  // libcurl counts a completed exchange as success whatever the status, so 404 arrives here as
  // well. 204 passes; 302 fails, since redirects are not followed.
  if (status < 200 || status > 299) {
    return Failure{"the webhook " + settings_.webhook + " answered HTTP " + std::to_string(status)};
  }
  return {};
}

}  // namespace tarvin::outlets
