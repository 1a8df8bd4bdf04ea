/*
 * Builds one mail and sends it through CurlTransfer. Deliver reads the password first, so an
 * unreadable file ends it before any connection, then sets the envelope, the headers and the MIME
 * parts on the handle. libcurl uses the lists and parts during Perform, so they are held in a
 * struct that frees them when Deliver returns.
 */
#include "outlets/MailOutlet.h"

#include <filesystem>

#include "core/base/LocalClockText.h"
#include "outlets/CurlTransfer.h"

namespace tarvin::outlets {
namespace {

// A header value on one line: a line break in it would start a header of
// the sender's choosing.
std::string OneLine(std::string text) {
  // Replaced one for one, so the length stays: "a\r\nb" becomes "a", two spaces, "b".
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

// Frees what libcurl allocated on whichever path Deliver leaves by; null members are fine. Deliver
// declares it after the transfer, so it is destroyed before the handle is cleaned up.
struct Lists {
  curl_slist* recipients = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  ~Lists() {
    curl_slist_free_all(recipients);
    curl_slist_free_all(headers);
    curl_mime_free(mime);
  }
};

}  // namespace

Result<void> MailOutlet::Deliver(const Notification& notification) {
  std::string password;
  if (!settings_.passwordFile.empty()) {
    Result<std::string> secret = ReadSecret(settings_.passwordFile.string());
    if (!secret) return Failure{"the mail password: " + secret.error()};
    password = std::move(secret.value());
  }
  CurlTransfer transfer(settings_.smtp, timeoutSeconds_);
  CURL* curl = transfer.Handle();
  // With a null handle Perform runs nothing and returns the failure to report.
  if (curl == nullptr) return transfer.Perform("the mail server " + settings_.smtp);
  transfer.TrustAuthority(settings_.caFile, "[notify.email] ca_file");
  Lists lists;
  const std::vector<std::string>& recipients = notification.to.empty() ? settings_.to : notification.to;
  std::string toHeader = "To: ";
  for (const std::string& to : recipients) {
    lists.recipients = curl_slist_append(lists.recipients, ("<" + OneLine(to) + ">").c_str());
    // The first recipient is told by its address in memory, not its text, so a repeated entry
    // still gets its comma: a, b gives "To: a, b".
    toHeader += (&to == &recipients.front() ? "" : ", ") + OneLine(to);
  }
  const std::string from = "<" + OneLine(settings_.from) + ">";
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, lists.recipients);
  if (!settings_.user.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
  }
  if (settings_.smtp.rfind("smtp://", 0) == 0) {
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(settings_.starttls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  }
  for (const std::string& header :
       {"From: " + OneLine(settings_.from), toHeader, "Subject: " + OneLine(notification.subject), "Date: " + LocalClockText("%a, %d %b %Y %H:%M:%S %z"),
        // The same for every try, so a repeated delivery can be told apart.
        "Message-ID: <" + OneLine(notification.key) + "@tarvin>"}) {
    lists.headers = curl_slist_append(lists.headers, header.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, lists.headers);
  lists.mime = curl_mime_init(curl);
  curl_mimepart* text = curl_mime_addpart(lists.mime);
  curl_mime_data(text, notification.text.c_str(), notification.text.size());
  curl_mime_type(text, "text/plain; charset=utf-8");
  // Keeps the body to short ASCII lines, whatever UTF-8 text the summary holds.
  curl_mime_encoder(text, "quoted-printable");
  std::error_code error;
  // The overload with an error code returns false instead of throwing, so a report that is gone
  // leaves a mail without attachment, not a failed delivery.
  if (!notification.attachment.empty() && std::filesystem::is_regular_file(notification.attachment, error)) {
    curl_mimepart* report = curl_mime_addpart(lists.mime);
    curl_mime_filedata(report, notification.attachment.c_str());
    curl_mime_type(report, "application/pdf");
    curl_mime_encoder(report, "base64");
  }
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, lists.mime);
  return transfer.Perform("the mail server " + settings_.smtp);
}

}  // namespace tarvin::outlets
