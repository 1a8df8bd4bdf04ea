// A download's summary to a Mosquitto broker the test starts.
#include <gtest/gtest.h>

#include "outlets/mqtt/LivePublisher.h"
#include "support/MosquittoBroker.h"

namespace tarvin::outlets {
namespace {

MqttTarget Local(int port) {
  MqttTarget target;
  target.host = "127.0.0.1";
  target.port = port;
  return target;
}

TEST(DownloadSummary, GoesOnceNotRetainedWithQos1) {
  if (!testing::MosquittoBroker::Installed()) GTEST_SKIP() << testing::MosquittoBroker::MissingText();
  testing::MosquittoBroker broker;
  ASSERT_TRUE(broker.Start());
  testing::Subscription subscription(broker.Port(), "site1/tarvin/#", 1);
  const std::string summary = R"({"serial":"FRIDGE/12","first":"2024-03-05T00:00:00Z"})";
  const Result<void> sent =
      PublishDownloadSummary(Local(broker.Port()), "site1/tarvin", "FRIDGE/12", summary, std::chrono::seconds(5));
  ASSERT_TRUE(sent.ok()) << sent.error();
  // The '/' of the serial cannot split the topic.
  EXPECT_EQ(subscription.Lines(), std::vector<std::string>{"0 1 site1/tarvin/FRIDGE_12/download " + summary});
  EXPECT_TRUE(broker.Receive("#", 1, 1, "--retained-only").empty());
}

TEST(DownloadSummary, ABrokerThatIsNotThereFailsInTime) {
  if (!testing::MosquittoBroker::Installed()) GTEST_SKIP() << testing::MosquittoBroker::MissingText();
  testing::MosquittoBroker broker;  // never started
  const auto started = std::chrono::steady_clock::now();
  const Result<void> sent = PublishDownloadSummary(Local(broker.Port()), "tarvin", "FRIDGE0012", "{}",
                                                   std::chrono::milliseconds(1500));
  ASSERT_FALSE(sent.ok());
  EXPECT_NE(sent.error().find("cannot be reached"), std::string::npos) << sent.error();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

}  // namespace
}  // namespace tarvin::outlets
