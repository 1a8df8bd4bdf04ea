// The mass-storage logger's download: decoding a full logger's packets into
// readings, and the whole packet loop against the simulated logger behind
// the SCSI link (in process, so no ioctl round trip is counted). Both in
// packets per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/families/pdf_data/PdfDataDevice.h"
#include "core/families/pdf_data/PdfDataDownload.h"
#include "core/families/pdf_data/PdfDataPacket.h"
#include "core/link/ScsiLink.h"
#include "core/operations/RecordTime.h"
#include "core/state/LoggerState.h"
#include "sim/SimMassStorageLogger.h"

namespace {

using namespace tarvin;

// A logger holding as many readings as the readings table takes.
std::unique_ptr<SimMassStorageLogger> FullLogger() {
  // Readings five minutes apart in a simplified calendar: 365-day years, 30-day months, and days
  // that wrap after 28, so every date exists in any month. Reading 300 is at minute 1,500, which
  // gives 2 January 2020, 01:00.
  std::vector<SimMassStorageReading> readings(MaxReadings);
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const std::size_t minutes = i * 5;
    readings[i] = {{static_cast<std::int32_t>(2020 + minutes / 525600), static_cast<std::int32_t>(1 + (minutes / 43200) % 12),
                    static_cast<std::int32_t>(1 + (minutes / 1440) % 28), static_cast<std::int32_t>((minutes / 60) % 24),
                    static_cast<std::int32_t>(minutes % 60), 0},
                   static_cast<std::int16_t>(i % 400),
                   static_cast<std::int16_t>(500 + i % 300)};
  }
  auto logger = std::make_unique<SimMassStorageLogger>();
  logger->SetReadings(std::move(readings));
  return logger;
}

// Reads all packets into memory first, so that the timed loop measures checking, decoding and
// storing without the link.
void BM_DecodeFullDownload(benchmark::State& st) {
  auto logger = FullLogger();
  auto link = logger->MakeLink();
  OpenPdfDataLogger(logger->Devices(), *link);
  std::vector<std::array<std::uint8_t, PdfDataPacketLength>> packets(MaxPdfDataPackets());
  for (std::size_t i = 0; i < packets.size(); ++i) {
    // Packet numbers start at 1, so element i holds packet i + 1; the decoder below is given the
    // same number. An error set here keeps the timed loop from running at all.
    if (!ReadPdfDataPacket(*link, static_cast<std::uint16_t>(i + 1), packets[i])) st.SkipWithError("packet not read");
  }
  auto state = std::make_unique<LoggerState>();
  for (auto _ : st) {
    std::size_t row = 0;
    for (std::size_t i = 0; i < packets.size(); ++i) {
      PdfDataPacket packet;
      if (DecodePdfDataPacket(packets[i], static_cast<std::uint16_t>(i + 1), packet) != PacketCheck::Good) {
        st.SkipWithError("packet refused");
        return;
      }
      // A packet's count says how many of its records to take. The row limit also stops the copy
      // at the end of the readings table, should the last packets hold more than fits.
      for (std::size_t k = 0; k < packet.count && row < MaxReadings; ++k, ++row) {
        FormatRecordTime(packet.records[k].time, false, state->ReadingTimes[row]);
        // Values travel as whole tenths: the simulated first value runs from 0 to 399 and becomes
        // 0.0 to 39.9, the second from 500 to 799 and becomes 50.0 to 79.9.
        state->ReadingValues[row][0] = static_cast<float>(packet.records[k].first) / 10.0f;
        state->ReadingValues[row][1] = static_cast<float>(packet.records[k].second) / 10.0f;
      }
    }
    state->ReadingCount = static_cast<std::int32_t>(row);
    benchmark::DoNotOptimize(state->ReadingCount);
  }
  // The counter takes the packets of one pass; the library multiplies by the passes and divides by
  // the time. 1,000 packets in 10 passes over 2 s would show 5,000 per second.
  st.counters["packets_per_s"] =
      benchmark::Counter(static_cast<double>(packets.size()), benchmark::Counter::kIsIterationInvariantRate);
  st.counters["readings"] = state->ReadingCount;
}
BENCHMARK(BM_DecodeFullDownload)->Unit(benchmark::kMillisecond);

void BM_DownloadLoopAgainstSimulatedLogger(benchmark::State& st) {
  auto logger = FullLogger();
  auto link = logger->MakeLink();
  OpenPdfDataLogger(logger->Devices(), *link);
  std::size_t records = 0;
  for (auto _ : st) {
    // Times the complete loop, reading included, through the same link for every pass. The empty
    // callback drops the texts it is handed, so no display cost is counted.
    const PdfDataDownload download = RunPdfDataDownload(*link, [](const std::string&) {});
    if (download.end != PdfDataDownload::End::Success) st.SkipWithError(download.finalText.c_str());
    // The download is gone at the end of each pass, so its record count is kept for the counter
    // after the loop.
    records = download.records.size();
  }
  st.counters["packets_per_s"] =
      benchmark::Counter(static_cast<double>(MaxPdfDataPackets()), benchmark::Counter::kIsIterationInvariantRate);
  st.counters["readings"] = static_cast<double>(records);
}
BENCHMARK(BM_DownloadLoopAgainstSimulatedLogger)->Unit(benchmark::kMillisecond);

}  // namespace
