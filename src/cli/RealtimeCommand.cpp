/*
 * Takes a given number of live samples from the logger, optionally passing them to an MQTT broker,
 * and prints the saved file and the sample count. The broker options are checked first, then the
 * logger is connected, its configuration read and sampling started. While the loop runs, its end
 * condition also hands the newest reading to the publisher. Afterwards sampling is stopped, the
 * publisher is given time to finish, and the exit status is set from what arrived and what was
 * saved.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <span>

#include "cli/CliContext.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/OperationSession.h"
#include "core/archive/ArchiveTimes.h"
#include "outlets/mqtt/LivePublisher.h"

namespace tarvin::cli {
namespace {

struct RealtimeOptions {
  std::string port;
  int samples = 0;
  outlets::MqttOptions mqtt;
  std::string topicPrefix = "tarvin";
};

// How long the broker may take, at the end, for what is still on its way.
constexpr std::chrono::seconds MqttFinishLimit{5};

// From the link's thread: one line, written whole.
void SayOnStandardError(const std::string& text) {
  const std::string line = text + "\n";
  std::fputs(line.c_str(), stderr);
}

// The checked broker, or none (after saying why) when the options are wrong.
std::optional<outlets::MqttTarget> CheckedBroker(const RealtimeOptions& options) {
  Result<outlets::MqttTarget> target = outlets::ParseMqttTarget(options.mqtt);
  if (!target) {
    Fail(target.error());
    return std::nullopt;
  }
  // The topic prefix is checked here too, so a bad one is refused before the logger is contacted.
  if (Result<void> prefix = outlets::CheckTopicPrefix(options.topicPrefix); !prefix) {
    Fail(prefix.error());
    return std::nullopt;
  }
  return target.value();
}

// Publishes the newest sample each time the count of samples grew.
class SamplePublisher {
 public:
  SamplePublisher(const outlets::MqttTarget& target, const RealtimeOptions& options, const LoggerState& state)
      : state_(state),
        publisher_(target, options.topicPrefix, outlets::DescribeLiveLogger(state), [](const std::string& text) {
          SayOnStandardError(text + " Sampling and saving go on.");
        }) {}

  void Update(std::int64_t samplesTaken) {
    // An unchanged count means nothing new. While the state holds no reading yet, the count is
    // left unmarked, so the next call tries again.
    if (samplesTaken == published_ || state_.ReadingCount <= 0) return;
    // If the count went from 3 to 5 between two calls, only the fifth sample is published. Marking
    // it before the stamp is converted means a sample whose stamp gives no UTC time is skipped
    // once and not retried on every turn.
    published_ = samplesTaken;
    const auto last = static_cast<std::size_t>(state_.ReadingCount) - 1;
    const TimeStamp& stamp = state_.ReadingTimes[last];
    const std::optional<std::int64_t> utc = UtcOfLocalStamp(std::string_view(stamp.data(), stamp.size()));
    if (!utc) return;
    // The channel count is capped at MaxChannels so that the span stays within the reading's row
    // of values.
    const std::size_t channels = std::min<std::size_t>(state_.ChannelCount, MaxChannels);
    publisher_.Publish(*utc, std::span<const float>(state_.ReadingValues[last].data(), channels));
  }
  bool Finish() { return publisher_.Finish(MqttFinishLimit); }

 private:
  // Held by reference and read on each Update, so the state must outlive the publisher.
  const LoggerState& state_;
  outlets::LivePublisher publisher_;
  std::int64_t published_ = 0;
};

void Realtime(const CommonOptions& common, const RealtimeOptions& options) {
  std::optional<outlets::MqttTarget> mqtt;
  // An empty URL means no broker was asked for, and mqtt stays empty for the whole run.
  if (!options.mqtt.url.empty()) {
    mqtt = CheckedBroker(options);
    if (!mqtt) return;
  }
  OperationSession op(common, options.port);
  if (!op.Connect()) return;
  if (!op.ReadConfiguration()) {
    Fail("Failed to read the logger's configuration.");
    return;
  }
  RealtimeSampling& sampling = op.hooks.Realtime();
  LoggerState& s = *op.session.state;
  if (!sampling.Start(op.session.engine)) {
    Fail("This logger cannot sample in realtime.");
    return;
  }
  // Created after the configuration read because the logger's description is taken from the state.
  // It is declared after op, so it is destroyed before the state it refers to.
  std::unique_ptr<SamplePublisher> publisher;
  if (mqtt) publisher = std::make_unique<SamplePublisher>(*mqtt, options, s);
  // Each sample may be missed once or twice before the run gives up.
  const auto limit = std::chrono::seconds(std::max<int>(1, s.SamplingInterval) * (options.samples + 2) + 10);
  const bool complete = op.RunUntil(
      [&] {
        // The end condition is asked as the loop turns, so publishing here needs no timer of its
        // own.
        if (publisher) publisher->Update(sampling.SamplesTaken());
        return sampling.SamplesTaken() >= options.samples;
      },
      limit);
  // Sampling may have ended by itself, so the stop is sent only while it is still marked as
  // running.
  if (s.RealtimeRunning) sampling.Stop(op.session.engine);
  // Finishing comes after the stop, when no further Update follows. Samples that did not reach the
  // broker give a warning but leave the exit status alone.
  if (publisher && !publisher->Finish()) {
    std::cerr << "Not every sample reached the MQTT broker " << mqtt->Shown() << ".\n";
  }
  // Readings in memory are not enough: without a path in the state they were not written to a
  // file.
  const bool saved = s.ReadingCount > 0 && !s.OpenFilePath.empty();
  if (saved) std::cout << s.OpenFilePath << '\n';
  std::cout << sampling.SamplesTaken() << " samples\n";
  if (!complete) {
    // A short run that left a file ends as incomplete; one that left none ends as failed.
    Fail("The logger stopped answering before all samples arrived.", saved ? ExitIncomplete : ExitFailed);
  } else if (s.ReadingCount > 0 && !saved) {
    SetExitStatus(ExitFailed);  // the save failure is on standard error already
  }
}

}  // namespace

void AddRealtimeCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<RealtimeOptions>();
  auto* command = app.add_subcommand("realtime", "Sample the logger N times at its interval, then stop and save");
  command->add_option("--port", options->port, "Serial device of the logger (default: every port Connect finds)");
  command->add_option("--samples", options->samples, "Number of samples")->required()->check(CLI::Range(1, 140000));
  // The options below that need this one are refused by the parser when --mqtt is absent.
  auto* mqtt = command->add_option(
      "--mqtt", options->mqtt.url,
      "Publish each sample to this MQTT broker, mqtt://host[:port] or mqtts://host[:port] (TLS)");
  command->add_option("--topic-prefix", options->topicPrefix, "First levels of the state topics (default: tarvin)")
      ->needs(mqtt);
  command->add_option("--mqtt-user", options->mqtt.user, "User name at the broker")->needs(mqtt);
  command->add_option("--mqtt-password-file", options->mqtt.passwordFile,
                      "File whose first line is the broker password (readable by you alone)")
      ->needs(mqtt);
  command->add_option("--mqtt-ca", options->mqtt.caFile,
                      "Certificate authority of the broker's TLS certificate (default: the system's)")
      ->needs(mqtt);
  command->callback([&common, options] { Realtime(common, *options); });
}

}  // namespace tarvin::cli
