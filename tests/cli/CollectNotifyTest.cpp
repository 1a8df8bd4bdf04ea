// collect's notifications against a webhook receiver and an SMTP server the
// test starts on loopback: what arrives, the outbox when a target is down,
// and secrets that never show.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "sim/ServedLogger.h"
#include "sim/SimConfig.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "support/CliTest.h"
#include "support/HandWrittenRecords.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptServer.h"
#include "support/TestCertificates.h"

namespace tarvin::testing {
namespace {

using nlohmann::json;

// Both are unusual enough that finding one in a command's output can only mean it was leaked.
const std::string Password = "pw-Q7tr1ckY";
const std::string Token = "tok-8HvLmZ2";

// The configuration and the readings are created inside the callback, so each served logger has
// its own and the tests share nothing through them.
std::unique_ptr<ServedLogger> Serve() {
  SimulatedLogger::Model model;
  model.deviceType = 22;
  model.serial = "NOT0000001";
  return std::make_unique<ServedLogger>(model, [](SimulatedLogger& logger) {
    ServeConfiguration(logger, std::make_shared<SimConfig>());
    auto stored = std::make_shared<SimReadings>();
    FillDemoReadings(*stored, 100);
    ServeReadings(logger, stored, ReadingsModelOf(logger));
  });
}

std::vector<std::filesystem::path> Files(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // The overload with an error code yields no items for a folder that does not exist yet. Tests
  // rely on this to count 0 before the first mail, request or waiting notification.
  for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
    if (item.path().extension() == extension) files.push_back(item.path());
  }
  // Directory order is unspecified. Sorting by name lets a test take the first file as the earlier
  // request.
  std::sort(files.begin(), files.end());
  return files;
}

// Writes the profiles and secret files, and names the folders in which the receivers leave what
// they were sent. Tests judge a delivery by the files in `hooks` and `mails`, and a failed one by
// what waits in `outbox`, rather than trusting the summary of the command alone.
class CollectNotify : public CliTest {
 protected:
  // The secret files are written here because the profiles name their paths and the mail server is
  // started with the password file. The newline at the end of the token must not be sent: a test
  // compares the whole Authorization header.
  CollectNotify() {
    environment.Set("XDG_CONFIG_HOME", (folder / "config").string());
    WriteFile(folder / "smtp.password", Password + "\n");
    WriteFile(folder / "webhook.token", Token + "\n");
  }

  std::string Profile(int webhookPort, int smtpPort, const std::string& when = "always") const {
    // The path is the same each time, so a second call changes the profile in place and a path
    // returned earlier stays valid.
    const auto file = folder / "collect.toml";
    // The order of the pieces matters in TOML: MailTable ends inside [notify.email], so the
    // starttls line belongs to that table only because it follows directly. The logger's own table
    // comes last.
    WriteFile(file, R"(actions = ["pdf", "notify"]
[notify]
when = ")" + when + R"("
webhook = "http://127.0.0.1:)" + std::to_string(webhookPort) + R"(/hook"
token_file = ")" + (folder / "webhook.token").string() + R"("
timeout = 5
)" + MailTable(smtpPort) + R"(starttls = false
[loggers.NOT0000001]
to = ["lab@example.org"]
)");
    return file.string();
  }

  // [notify.email] for the server at `smtpPort`, with the test's login.
  std::string MailTable(int smtpPort) const {
    // The text ends inside its table with a newline, so a caller can append more keys, such as
    // ca_file. It leaves starttls out, which the STARTTLS test needs.
    return R"([notify.email]
smtp = "smtp://127.0.0.1:)" + std::to_string(smtpPort) + R"("
from = "tarvin@example.org"
to = ["qa@example.org"]
user = "tarvin"
password_file = ")" + (folder / "smtp.password").string() + "\"\n";
  }

  // A profile that only notifies, as `notify` (the rest of [notify] and
  // its tables) says.
  std::string NotifyProfile(const std::string& notify) const {
    const auto file = folder / "notify.toml";
    // `notify` continues the [notify] table, so its plain keys must come before any table header.
    // It must not set timeout again, as TOML forbids a duplicate key.
    WriteFile(file, "actions = [\"notify\"]\n[notify]\ntimeout = 5\n" + notify);
    return file.string();
  }

  // Checks standard error as well as standard output, since failures are reported there too.
  void ExpectNoSecret(const CliRun& run) const {
    for (const std::string& secret : {Password, Token}) {
      EXPECT_EQ(run.out.find(secret), std::string::npos) << run.out;
      EXPECT_EQ(run.err.find(secret), std::string::npos) << run.err;
    }
  }

  ScopedEnvironment environment;
  const std::filesystem::path hooks = folder / "hooks";
  const std::filesystem::path mails = folder / "mails";
};

TEST_F(CollectNotify, ADownWebhookIsDeliveredOnceLaterAndTheMailCarriesTheReport) {
  int webhookPort = 0;
  {
    // Started on port 0, the probe gets a free port and gives it up at the end of the block. That
    // leaves a known number on which nothing listens, and which the real receiver can take later.
    ScriptServer probe("webhook_server.py", {"0", "200", (folder / "probe").string()});
    webhookPort = probe.Port();
  }
  ASSERT_NE(webhookPort, 0);
  ScriptServer smtp("smtp_server.py", {"0", mails.string(), "tarvin", (folder / "smtp.password").string()});
  ASSERT_NE(smtp.Port(), 0);
  const std::string profile = Profile(webhookPort, smtp.Port());
  auto logger = Serve();

  // The webhook is down: the mail goes, the webhook waits in the outbox.
  const auto first = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"});
  // A notification that cannot be delivered does not fail the collect, because the download itself
  // was saved.
  ASSERT_EQ(first.status, 0) << first.err;
  ExpectNoSecret(first);
  const json summary = json::parse(first.out);
  // The actions are listed in the profile's order, so index 1 is notify, after pdf.
  const json& notify = summary["actions"][1];
  EXPECT_EQ(notify["name"], "notify");
  EXPECT_EQ(notify["ok"], false);
  EXPECT_NE(notify["detail"].get<std::string>().find("email delivered"), std::string::npos) << notify;
  EXPECT_NE(notify["detail"].get<std::string>().find("webhook not delivered"), std::string::npos) << notify;
  // One, not two: only the webhook's share waits, because the mail was delivered.
  ASSERT_EQ(Files(folder / "outbox", ".notification").size(), 1u);
  const auto mail = Files(mails, ".eml");
  ASSERT_EQ(mail.size(), 1u);
  const std::string message = ReadFile(mail[0]);
  EXPECT_NE(message.find("Subject: Tarvin: logger NOT0000001, 100 readings"), std::string::npos) << message;
  EXPECT_NE(message.find("application/pdf"), std::string::npos);
  EXPECT_NE(message.find("JVBERi"), std::string::npos);  // "%PDF" in base64
  // The recipient list of the logger's own table replaces the general one; it is not added to it.
  EXPECT_EQ(ReadFile(Files(mails, ".rcpt")[0]), "lab@example.org");

  // Up for the next run: the waiting one goes first, then this run's.
  ScriptServer webhook("webhook_server.py", {std::to_string(webhookPort), "200", hooks.string()});
  // The receiver must have the very port the profile names, or the waiting notification could not
  // reach it.
  ASSERT_EQ(webhook.Port(), webhookPort);
  // The key below is made of the serial and the download time. Two downloads within one second
  // would get the same key, and the comparison of the two requests would fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the next download's time differs
  const auto second = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"});
  ASSERT_EQ(second.status, 0) << second.err;
  ExpectNoSecret(second);
  const auto requests = Files(hooks, ".json");
  ASSERT_EQ(requests.size(), 2u);
  // The retried request still has the key of the first download, not of the run that sent it, so a
  // receiver can recognise a repeat.
  const json retried = json::parse(ReadFile(requests[0]));
  EXPECT_EQ(retried["headers"]["Idempotency-Key"],
            "NOT0000001-" + summary["downloaded_at"].get<std::string>());
  EXPECT_EQ(retried["headers"]["Authorization"], "Bearer " + Token);
  // The recorded request is JSON that holds the body as text, so the body is parsed a second time.
  EXPECT_EQ(json::parse(retried["body"].get<std::string>())["file"], summary["file"]);
  EXPECT_NE(json::parse(ReadFile(requests[1]))["headers"]["Idempotency-Key"], retried["headers"]["Idempotency-Key"]);
  EXPECT_TRUE(Files(folder / "outbox", ".notification").empty());

  const auto retry = Run({"notify", "--retry", "--profile", profile});
  EXPECT_EQ(retry.status, 0) << retry.err;
  // With an empty outbox a retry sends nothing, so the count stays at the two requests from
  // before.
  EXPECT_EQ(Files(hooks, ".json").size(), 2u);

  // Only failures are wanted: a good download sends nothing.
  Profile(webhookPort, smtp.Port(), "failure");
  const auto quiet = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"});
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  // Having nothing to send counts as success, so the action is still listed as ok.
  EXPECT_EQ(json::parse(quiet.out)["actions"][1]["ok"], true);
  EXPECT_EQ(Files(hooks, ".json").size(), 2u);
  // The two mails are those of the first two runs; the quiet run added none.
  EXPECT_EQ(Files(mails, ".eml").size(), 2u);
}

TEST_F(CollectNotify, MailGoesOverStartTlsOnlyToAServerItTrusts) {
  if (!TestCertificates::Installed()) GTEST_SKIP() << TestCertificates::MissingText();
  const TestCertificates certificates;
  ASSERT_TRUE(certificates.Made());
  const auto password = (folder / "smtp.password").string();
  const auto plainMails = folder / "plain";
  // Started without a certificate and key, this server offers no STARTTLS, which is what the first
  // case needs.
  ScriptServer plain("smtp_server.py", {"0", plainMails.string(), "tarvin", password});
  ScriptServer secure("smtp_server.py", {"0", mails.string(), "tarvin", password, certificates.Certificate().string(),
                                         certificates.Key().string()});
  ASSERT_NE(plain.Port(), 0);
  ASSERT_NE(secure.Port(), 0);
  auto logger = Serve();
  // Counts anew at each call, as the outbox changes between the checks.
  const auto waiting = [this] { return Files(folder / "outbox", ".notification").size(); };

  struct Case {
    const char* what;
    int port;
    std::string said;  // in the notify action's detail
  };
  // Both servers answer, so each failure comes from the TLS requirement. The secure one has to be
  // last, because its waiting mail is the one retried after the loop.
  for (const Case& c : {Case{"a server without STARTTLS", plain.Port(), "it offers no STARTTLS, so nothing was sent"},
                        Case{"a certificate of an authority the system does not know", secure.Port(),
                             "its TLS certificate is not trusted"}}) {
    SCOPED_TRACE(c.what);
    // Without this the mail left by the first case would still be waiting in the second, and the
    // count of 1 would not hold.
    std::filesystem::remove_all(folder / "outbox");
    const std::string profile = NotifyProfile(MailTable(c.port));
    const auto run = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectNoSecret(run);
    const json notify = json::parse(run.out)["actions"][0];
    EXPECT_EQ(notify["ok"], false);
    const std::string detail = notify["detail"];
    EXPECT_NE(detail.find("email not delivered"), std::string::npos) << detail;
    EXPECT_NE(detail.find(c.said), std::string::npos) << detail;
    // Shows that the server was reached and turned down, not that the connection failed.
    EXPECT_EQ(detail.find("cannot be reached"), std::string::npos) << detail;
    EXPECT_EQ(waiting(), 1u);
  }
  // Neither heard the login or took a mail.
  for (const auto& received : {plainMails, mails}) {
    // The server writes this log at a login, as the end of the test shows, so its absence means
    // the password never got there.
    EXPECT_FALSE(std::filesystem::exists(received / "auth.log")) << received;
    EXPECT_TRUE(Files(received, ".eml").empty()) << received;
  }

  // With the server's authority named, the waiting mail goes, over TLS.
  const std::string trusting =
      NotifyProfile(MailTable(secure.Port()) + "ca_file = \"" + certificates.Authority().string() + "\"\n");
  // The mail was queued under a profile without ca_file, so the retry takes its TLS settings from
  // the profile given now.
  const auto retry = Run({"notify", "--retry", "--profile", trusting});
  EXPECT_EQ(retry.status, 0) << retry.err;
  ExpectNoSecret(retry);
  EXPECT_EQ(waiting(), 0u);
  ASSERT_EQ(Files(mails, ".eml").size(), 1u);
  EXPECT_NE(ReadFile(Files(mails, ".eml")[0]).find("Subject: Tarvin: logger NOT0000001"), std::string::npos);
  // A single line: one login in the whole test, made on the trusted connection.
  EXPECT_EQ(ReadFile(mails / "auth.log"), "tarvin\n");
}

TEST_F(CollectNotify, AnHttpsWebhookIsTrustedThroughTheAuthorityNamed) {
  if (!TestCertificates::Installed()) GTEST_SKIP() << TestCertificates::MissingText();
  const TestCertificates certificates;
  ASSERT_TRUE(certificates.Made());
  ScriptServer webhook("webhook_server.py", {"0", "200", hooks.string(), certificates.Certificate().string(),
                                             certificates.Key().string()});
  ASSERT_NE(webhook.Port(), 0);
  // Plain [notify] keys, so ca_file can follow in the same table.
  const std::string hook = "webhook = \"https://127.0.0.1:" + std::to_string(webhook.Port()) + "/hook\"\n";
  auto logger = Serve();
  struct Case {
    std::string authority;  // ca_file; none: the system's authorities
    bool delivered;
  };
  // The order matters: the first case leaves a notification in the outbox, and the second delivers
  // it along with its own, which makes two requests.
  for (const Case& c : {Case{"", false}, Case{certificates.Authority().string(), true}}) {
    SCOPED_TRACE(c.authority);
    // Without an authority the key is left out altogether, so the system's authorities apply.
    const std::string trust = c.authority.empty() ? "" : "ca_file = \"" + c.authority + "\"\n";
    const std::string profile = NotifyProfile(hook + trust);
    const auto run = Run({"collect", "--port", logger->Port(), "--profile", profile, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json notify = json::parse(run.out)["actions"][0];
    EXPECT_EQ(notify["ok"], c.delivered) << notify;
    if (!c.delivered) {
      EXPECT_NE(notify["detail"].get<std::string>().find("its TLS certificate is not trusted"), std::string::npos)
          << notify;
    }
    // Trusted, the one that waited goes too.
    EXPECT_EQ(Files(hooks, ".json").size(), c.delivered ? 2u : 0u);
    // The untrusted run leaves its one notification waiting, and the trusted run empties the
    // outbox.
    EXPECT_EQ(Files(folder / "outbox", ".notification").size(), c.delivered ? 0u : 1u);
  }
}

TEST_F(CollectNotify, RetryExitsOneWhileTheOutboxHoldsSomething) {
  const std::string profile = Profile(9, 9);  // nothing listens there
  // An empty outbox is success even though neither target could be reached.
  EXPECT_EQ(Run({"notify", "--retry", "--profile", profile}).status, 0);
  auto logger = Serve();
  const auto run = Run({"collect", "--port", logger->Port(), "--profile", profile});
  EXPECT_EQ(run.status, 0) << run.err;
  ExpectNoSecret(run);
  // One entry for each target, the webhook and the mail, so either can be retried without
  // repeating the other.
  EXPECT_EQ(Files(folder / "outbox", ".notification").size(), 2u);
  const auto retry = Run({"notify", "--retry", "--profile", profile});
  EXPECT_EQ(retry.status, 1) << retry.err;
  ExpectNoSecret(retry);
  // A failed retry keeps both entries and adds no copies of them.
  EXPECT_EQ(Files(folder / "outbox", ".notification").size(), 2u);
}

}  // namespace
}  // namespace tarvin::testing
