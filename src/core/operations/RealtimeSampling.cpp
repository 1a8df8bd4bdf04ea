/*
 * Runs realtime sampling: a timer sends sample requests, and each answer is decoded into a row,
 * stamped with the computer's clock and appended to the readings in memory. Some loggers also send
 * samples unasked, and these can begin a run by themselves. RealtimeRunning and DeviceState in the
 * shared logger state mark a run. The readings are saved when the day changes, when memory is full
 * and when the run stops.
 */
#include "core/operations/RealtimeSampling.h"

#include <algorithm>
#include <cstdio>

#include "core/link/Requests.h"
#include "core/operations/SaveCapture.h"
#include "core/operations/RealtimeSamples.h"
#include "core/operations/RecordDecoding.h"
#include "core/operations/RecordTime.h"
#include "core/session/Engine.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {
namespace {

// The realtime samples of the logger in view; null when it cannot sample.
const RealtimeSamples* SamplesOf(const Engine& engine) {
  const FamilyProfile* profile = engine.Profile();
  return profile != nullptr ? profile->realtime : nullptr;
}

void SendSampleRequest(Engine& engine) {
  LoggerState& s = engine.State();
  const RealtimeSamples* samples = SamplesOf(engine);
  if (samples != nullptr && samples->buildRequest != nullptr) {
    samples->buildRequest(s);
  } else {
    BuildRealtimeRequest(s);
  }
  engine.SendFrame();
}

void SaveRun(Engine& engine) {
  const Result<std::filesystem::path> saved = SaveCapture(engine, [&engine](const std::string& text) {
    engine.GetHost().ShowConnectProgress(text);
  });
  engine.GetHost().HideConnectProgress();
  // Only a record that was really written is announced to the host; a failed save shows its error
  // instead.
  if (!saved) return engine.GetHost().MessageDialog(saved.error());
  engine.GetHost().RecordSaved(saved.value().string(), SavedReadings::Realtime, true);
}

void ShowInStatusBar(Engine& engine, const LocalTime& now, const ReadingRow& row) {
  const LoggerState& s = engine.State();
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  engine.GetHost().ShowSampleTime(text);
  const std::size_t channels = std::min<std::size_t>(s.ChannelCount, MaxChannels);
  for (std::size_t ch = 0; ch < channels; ++ch) {
    // A value of 23.456 shows as 23.46 on a channel with two decimals and as 23.5 on others.
    std::snprintf(text, sizeof text, s.Decimals[ch] == 2 ? "%3.2f %s" : "%3.1f %s", static_cast<double>(row[ch]),
                  s.UnitText[ch].c_str());
    engine.GetHost().ShowChannelValue(ch, text);
  }
}

constexpr std::uint32_t MinimumIntervalSeconds = 1;

}  // namespace

// DeviceState decides here, and Stop is what sets it back to standby after a run.
bool MayCloseWindow(const LoggerState& state) { return state.DeviceState != RunStateRealtime; }

bool RealtimeSampling::Start(Engine& engine) {
  LoggerState& s = engine.State();
  const RealtimeSamples* samples = SamplesOf(engine);
  // These checks come before any change, so a refused start leaves the readings in memory alone.
  if (!engine.CanRealtime() || samples == nullptr || samples->decode == nullptr) return false;
  s.ReadingCount = 0;
  samplesTaken_ = 0;
  SendSampleRequest(engine);
  // The minimum is applied while the interval is still signed: 0 or -5 becomes 1 second, a 1000 ms
  // timer, whereas a negative value cast first would turn into a huge one.
  const auto seconds = static_cast<std::uint32_t>(std::max<std::int32_t>(s.SamplingInterval, MinimumIntervalSeconds));
  engine.GetScheduler().StartTimer(TimerId::Realtime, seconds * 1000);
  engine.GetHost().ShowConnectProgress("Samping in realtime...");
  engine.GetHost().RedrawGraph(GraphTitle::Realtime);
  s.RealtimeRunning = true;
  s.DeviceState = RunStateRealtime;
  return true;
}

void RealtimeSampling::OnTimer(Engine& engine) {
  // When the run was ended without killing the timer, the next tick removes it and sends nothing.
  if (!engine.State().RealtimeRunning) {
    engine.GetScheduler().KillTimer(TimerId::Realtime);
    return;
  }
  SendSampleRequest(engine);
}

void RealtimeSampling::OnSample(Engine& engine, const Reply& reply) {
  LoggerState& s = engine.State();
  const RealtimeSamples* samples = SamplesOf(engine);
  if (samples == nullptr) return;
  ReadingRow row{};
  // The length alone tells a pushed sample from an answer, so it is tested first and accepted even
  // when no run is active.
  if (samples->pushedLength != 0 && reply.length == samples->pushedLength) {
    samples->decodePushed(reply.bytes, reply.length, s, row);
    // Start was not called for this run, so no timer is set here; older readings are dropped so
    // that they do not mix with the new ones.
    if (!s.RealtimeRunning) {
      s.ReadingCount = 0;
      samplesTaken_ = 0;
    }
    s.RealtimeRunning = true;
    s.DeviceState = RunStateRealtime;
  } else {
    // An answer that arrives after Stop is dropped here, as is one the decoder rejects.
    if (!s.RealtimeRunning || samples->decode == nullptr || !samples->decode(reply.bytes, reply.length, s, row)) return;
  }
  Store(engine, row);
}

void RealtimeSampling::Store(Engine& engine, const ReadingRow& row) {
  LoggerState& s = engine.State();
  Host& host = engine.GetHost();
  // The first sample takes down the progress message that Start put up.
  if (s.ReadingCount == 0) host.HideConnectProgress();
  const LocalTime now = engine.GetScheduler().Now();
  // The count test matters because LastRealtimeDay can be left over from an earlier run. Days are
  // compared for inequality, so going from the 31st to the 1st also counts as a change.
  if (s.ReadingCount > 0 && s.LastRealtimeDay != 0 && now.day != s.LastRealtimeDay) {
    // A new calendar day starts a new record file.
    s.LastRealtimeDay = 0;
    SaveRun(engine);
    // The sample in hand is appended below as the first of the new record. LastRealtimeDay stays 0
    // until the following sample sets it.
    s.ReadingCount = 0;
  } else {
    s.LastRealtimeDay = now.day;
  }
  TimeStamp stamp;
  if (!FormatTimeStamp({now.year, now.month, now.day, now.hour, now.minute, now.second}, stamp)) return;
  if (!AppendReading(s, stamp, row)) return;
  ++samplesTaken_;
  const RealtimeSamples* samples = SamplesOf(engine);
  if (samples != nullptr && samples->showsInStatusBar) ShowInStatusBar(engine, now, row);
  RecomputeGraphStatistics(s, ReadingsChange::OneAppended);
  host.RedrawGraph(GraphTitle::Realtime);
  // Stop comes before the dialog, so the timer is gone and the run has gone through saving by the
  // time the user is told.
  if (static_cast<std::size_t>(s.ReadingCount) >= MaxReadings) {
    Stop(engine);
    host.MessageDialog("The readings in memory are full (" + std::to_string(MaxReadings) +
                       " readings): sampling stopped and the readings were saved.");
  }
}

void RealtimeSampling::Stop(Engine& engine) {
  LoggerState& s = engine.State();
  engine.GetScheduler().KillTimer(TimerId::Realtime);
  s.RealtimeRunning = false;
  s.DeviceState = RunStateStandby;
  // A run that brought no sample leaves no record file.
  if (s.ReadingCount > 0) SaveRun(engine);
  engine.GetHost().ShowPane(Pane::FileList);
}

}  // namespace tarvin
