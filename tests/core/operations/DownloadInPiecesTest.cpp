// Downloads whose bytes reach the reader one at a time or in odd-sized
// pieces, as USB-serial adapters and busy lines deliver them: every style of
// stream, and the packets, must arrive whole however the reads fall.
#include <gtest/gtest.h>

#include "core/operations/LoggerWithReadings.h"
#include "core/operations/SimDecoding.h"

namespace tarvin::testing {
namespace {

struct StreamStyle {
  const char* name;
  std::uint8_t deviceType;
  std::size_t identLength;
  Family family;
  const char* successText;
};

const StreamStyle Styles[] = {
    {"SprucePacketStream", 1, 51, Family::Spruce, "Succeeded to download all the logs."},
    {"SpruceBSegments", 37, 22, Family::SpruceB, "Succeeded to download all the logs."},
    {"JuniperSegments", 23, 22, Family::Juniper, "Succeeded to download all the logs."},
    {"AlderPacketStream", 1, 47, Family::Alder, "Success."},
    {"AlderBSegments", 32, 22, Family::AlderB, "Success."},
    {"RowanPacketStream", 22, 22, Family::Rowan, "Success."},
    {"CedarDuoOneFrame", 39, 22, Family::CedarDuo, "Succeeded to download all the logs."},
    {"LarchLogQuery", 74, 23, Family::Larch, "\r\nSuccess."},
    {"BirchLogQuery", 21, 22, Family::Birch, "\r\nSuccess."},
    {"GasMeterLogQuery", 71, 22, Family::Gas, "\r\nSuccess."},
    {"WillowDPackets", 51, 22, Family::WillowD, "\r\nSuccess."},
};

struct Chunking {
  const char* name;
  SimPieces pieces;
};

const Chunking Chunkings[] = {
    {"ByteByByte", {1, false, 1}},
    {"RandomUpTo7", {7, true, 11}},
    {"RandomUpTo700", {700, true, 12}},
};

constexpr int ReadingCount = 300;

class DownloadInPieces : public LoggerWithReadings,
                         public ::testing::WithParamInterface<std::tuple<StreamStyle, Chunking>> {};

TEST_P(DownloadInPieces, EveryReadingArrives) {
  const auto& [style, chunking] = GetParam();
  ASSERT_TRUE(Connect(style.deviceType, style.identLength));
  ASSERT_EQ(state->LoggerFamily, style.family);
  readings->logs = MinuteReadings({12.5, 40.5, 7.5, 33.0}, ReadingCount);
  readings->segments.push_back({{2024, 3, 5, 10, 0, 0}, 60, std::vector<SimSensorValues>(ReadingCount, {12.5, 40.5})});
  transport.SetPieces(chunking.pieces);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, ReadingCount);
  EXPECT_EQ(LastDialogText(), style.successText);
  EXPECT_EQ(SavedFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    StylesAndChunkings, DownloadInPieces, ::testing::Combine(::testing::ValuesIn(Styles), ::testing::ValuesIn(Chunkings)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

// However the reads fall, a stream can reach the engine as single bytes
// (the last byte after a pause, a port that hands on every read): each counts.
TEST_F(LoggerWithReadings, AStreamHandedOnOneByteABlockLosesNothing) {
  ASSERT_TRUE(Connect(74));
  readings->logs = MinuteReadings({21.5, 45.5}, 300);
  logger->SetResponder(']', [this](SimulatedLogger&, const SimRequest& request) {
    const SimBlocks stream = *readings->Answer(ModelOf(*state), TestSerial, ']', request.data);
    for (const auto& frame : stream) {
      for (const std::uint8_t byte : frame) transport.Inject({byte}, 20);
    }
    return SimFrames{};
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 300);
  EXPECT_EQ(LastDialogText(), "\r\nSuccess.");
}

}  // namespace
}  // namespace tarvin::testing
