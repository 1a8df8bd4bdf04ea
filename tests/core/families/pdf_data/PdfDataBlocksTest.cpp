// The mass-storage logger's bytes: requests, the configuration block both
// ways and the download packets, with the blocks the simulated logger sends.
#include <gtest/gtest.h>

#include <memory>

#include "core/families/pdf_data/PdfDataConfigBlock.h"
#include "core/families/pdf_data/PdfDataDevice.h"
#include "core/families/pdf_data/PdfDataFrame.h"
#include "core/families/pdf_data/PdfDataPacket.h"
#include "core/families/pdf_data/PdfDataSettings.h"
#include "core/link/Crc16Modbus.h"
#include "core/operations/RecordTime.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "sim/SimMassStorageLogger.h"

namespace tarvin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the CRC low byte first, so a CRC of 0x85EA ends the frame as EA 85. The frame is taken
// by value, and the caller's copy stays without a CRC.
Bytes WithCrc(Bytes frame) {
  const std::uint16_t crc = Crc16Modbus(frame);
  frame.push_back(crc & 0xFF);
  frame.push_back(crc >> 8);
  return frame;
}

// The configuration block the simulated logger answers with.
std::array<std::uint8_t, PdfDataConfigLength> SimBlock(SimMassStorageSettings settings,
                                                        std::function<void(Bytes&)> edit = {}) {
  // The block is fetched the way the program does it, by opening the device and then reading the
  // configuration, after any edit has been applied. The checks are EXPECT because gtest's ASSERT
  // macros cannot be used in a function that returns a value.
  SimMassStorageLogger logger(std::move(settings));
  if (edit) logger.EditConfig(std::move(edit));
  auto link = logger.MakeLink();
  EXPECT_TRUE(OpenPdfDataLogger(logger.Devices(), *link).device);
  std::array<std::uint8_t, PdfDataConfigLength> block{};
  EXPECT_TRUE(ReadPdfDataConfig(*link, block));
  return block;
}

TEST(PdfDataFrameTest, RequestsAndCommandBlocks) {
  EXPECT_EQ(PdfDataRequest(PdfDataReadConfigCode), (Bytes{0x5A, 0xA5, 0x09, 0xEA, 0x85}));
  // The number 0x0102 as it goes out, low byte first, between the command code and the CRC.
  const std::uint8_t packet[] = {0x02, 0x01};
  EXPECT_EQ(PdfDataRequest(PdfDataPacketCode, packet), WithCrc({0x5A, 0xA5, 0x14, 0x02, 0x01}));
  // The length is in byte 8; the elements not listed are zero, which fills the command up to 16
  // bytes.
  EXPECT_EQ(PdfDataReadCommand(58), (std::array<std::uint8_t, 16>{0xFE, 0, 0, 0, 0, 0, 0, 0, 58}));
  // The write length takes three bytes, high byte first, the opposite of the order inside the
  // frames: 0x012345 becomes 01 23 45.
  EXPECT_EQ(PdfDataWriteCommand(0x012345), (std::array<std::uint8_t, 12>{0xEF, 0, 0, 0, 0, 0, 0x01, 0x23, 0x45}));
  EXPECT_TRUE(PdfDataCrcMatches(Bytes{0x5A, 0xA5, 0x09, 0xEA, 0x85}));
  // The same CRC with its two bytes swapped must not pass.
  EXPECT_FALSE(PdfDataCrcMatches(Bytes{0x5A, 0xA5, 0x09, 0x85, 0xEA}));
}

TEST(PdfDataConfigTest, OneFahrenheitChannelForType33WithUnit0) {
  auto state = std::make_unique<LoggerState>();
  SimMassStorageSettings settings;
  settings.deviceType = 33;
  settings.temperatureUnit = 0;
  // Limits and offsets arrive in tenths. The values -15 and 305 have a fraction to lose: -1.5
  // becomes -1, where rounding down would give -2, and 30.5 becomes 30.
  settings.limitsTenths = {305, -15, 800, 200};
  settings.offsetsTenths = {-7, 12};
  ASSERT_EQ(DecodePdfDataConfig(*state, SimBlock(settings)), PdfDataConfigOutcome::Taken);
  EXPECT_EQ(state->LoggerFamily, Family::PdfData);
  // The device type sets the channel count, not the model text, which says PDF32 here while the
  // type is 33. Limits and offsets of the second channel are still taken over, as the checks below
  // show.
  EXPECT_EQ(state->ChannelCount, 1u);
  EXPECT_EQ(state->ChannelKinds[0], KindFahrenheit);
  // Only the last character is compared, which leaves the degree sign before it open.
  EXPECT_EQ(state->UnitText[0].substr(state->UnitText[0].size() - 1), "F");
  EXPECT_EQ(state->Decimals[0], 1);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "PD24000017");
  EXPECT_STREQ(state->LoggerName.data(), "ColdRoom");
  EXPECT_EQ(std::string(state->ModelText.data(), 5), "PDF32");
  // Limits are whole numbers truncated toward zero; offsets keep their tenths.
  EXPECT_EQ(state->AlarmHigh[0], 30);
  EXPECT_EQ(state->AlarmLow[0], -1);
  EXPECT_EQ(state->AlarmHigh[1], 80);
  EXPECT_EQ(state->AlarmLow[1], 20);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -0.7f);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[1], 1.2f);
  EXPECT_EQ(state->SamplingInterval, 10);
  EXPECT_EQ(state->LogInterval, 60u);
  EXPECT_EQ(state->LogCapacity, 16000u);
}

TEST(PdfDataConfigTest, TemperatureAndHumidityForType32WithUnit1) {
  auto state = std::make_unique<LoggerState>();
  SimMassStorageSettings settings;
  settings.deviceType = 32;
  settings.temperatureUnit = 1;
  ASSERT_EQ(DecodePdfDataConfig(*state, SimBlock(settings)), PdfDataConfigOutcome::Taken);
  EXPECT_EQ(state->ChannelCount, 2u);
  EXPECT_EQ(state->ChannelKinds[0], KindTemperature);
  EXPECT_EQ(state->ChannelKinds[1], KindHumidity);
  EXPECT_EQ(state->UnitText[0].substr(state->UnitText[0].size() - 1), "C");
  EXPECT_EQ(state->UnitText[1], "%RH");
  EXPECT_EQ(state->Decimals[1], 1);
  EXPECT_EQ(state->ChannelShown[1], 1);
}

TEST(PdfDataConfigTest, StartParametersByMode) {
  struct Case {
    std::uint8_t mode;
    std::uint32_t raw;
  } cases[] = {{1, 3600}, {2, 173000}, {3, 0xFFFFFF38 /* -200 */}, {5, 0x0064FFCE /* -50, 100 */}};
  for (const Case& c : cases) {
    auto state = std::make_unique<LoggerState>();
    SimMassStorageSettings settings;
    settings.startMode = c.mode;
    settings.startParameter = c.raw;
    ASSERT_EQ(DecodePdfDataConfig(*state, SimBlock(settings)), PdfDataConfigOutcome::Taken);
    EXPECT_EQ(state->StartMode, c.mode);
    // The same four bytes mean different things by mode. Modes 1 and 2 take them as one unsigned
    // number. Mode 3 reads 0xFFFFFF38 as signed -200, so -20.0. Mode 5 splits 0x0064FFCE into the
    // low half 0xFFCE, -50 or -5.0, and the high half 0x0064, 100 or 10.0.
    if (c.mode <= 2) {
      EXPECT_EQ(state->StartParameter, c.raw);
    } else if (c.mode == 3) {
      EXPECT_FLOAT_EQ(PdfDataSettings::Of(*state).StartThreshold, -20.0f);
    } else {
      EXPECT_FLOAT_EQ(PdfDataSettings::Of(*state).StartRangeFirst, -5.0f);
      EXPECT_FLOAT_EQ(PdfDataSettings::Of(*state).StartRangeSecond, 10.0f);
    }
  }
}

TEST(PdfDataConfigTest, RefusedBlocksLeaveTheStateAsItWas) {
  // These faults are put into the finished block, so its CRC no longer fits once a field changes.
  // The start mode case further down goes through the logger's own edit and gets as far as the
  // mode check.
  struct Case {
    const char* name;
    std::function<void(std::array<std::uint8_t, PdfDataConfigLength>&)> spoil;
    PdfDataConfigOutcome outcome;
  } cases[] = {
      {"head", [](auto& b) { b[1] = 0xA6; }, PdfDataConfigOutcome::BadHead},
      {"crc", [](auto& b) { b[57] ^= 1; }, PdfDataConfigOutcome::BadCrc},
      {"field", [](auto& b) { b[20] ^= 1; }, PdfDataConfigOutcome::BadCrc},
  };
  for (const Case& c : cases) {
    auto state = std::make_unique<LoggerState>();
    auto block = SimBlock({});
    c.spoil(block);
    EXPECT_EQ(DecodePdfDataConfig(*state, block), c.outcome) << c.name;
    EXPECT_EQ(state->LoggerFamily, Family::None) << c.name;
    EXPECT_EQ(state->ChannelCount, 0u) << c.name;
    EXPECT_EQ(state->SerialNumber[0], '\0') << c.name;
  }
  auto state = std::make_unique<LoggerState>();
  EXPECT_EQ(DecodePdfDataConfig(*state, SimBlock({}, [](Bytes& b) { b[39] = 6; })),
            PdfDataConfigOutcome::UnknownStartMode);
  EXPECT_EQ(state->LoggerFamily, Family::None);
  const auto whole = SimBlock({});
  // A block cut to 57 bytes is reported like one with a wrong head, even though its first bytes
  // are right.
  EXPECT_EQ(DecodePdfDataConfig(*state, std::span(whole).first(57)), PdfDataConfigOutcome::BadHead);
  EXPECT_EQ(state->ChannelCount, 0u);
}

// A state as the pane leaves it before a write.
std::unique_ptr<LoggerState> EditedState(std::uint32_t channels, std::uint8_t startMode) {
  auto s = std::make_unique<LoggerState>();
  const char name[] = "Freezer 2";
  // The end of the array includes its terminating zero, so ten bytes are copied, exactly the width
  // of the name field in the block.
  std::copy(std::begin(name), std::end(name), s->LoggerName.begin());
  s->DeviceTypeCode = channels == 1 ? 33 : 32;
  const char model[] = "PDF33";
  std::copy_n(model, 5, s->ModelText.begin());
  s->ChannelCount = channels;
  s->SamplingInterval = 5;
  s->LogInterval = 300;
  s->TemperatureUnit = 1;
  PdfDataSettings::Of(*s).RepeatStartStop = 1;
  s->StartMode = startMode;
  // Set whatever the mode, so that a block for a mode without a parameter shows that the encoder
  // leaves it out.
  s->StartParameter = 3600;
  s->AlarmHigh = {25, 70};
  s->AlarmLow = {-20, 10};
  s->ChannelOffsets = {0.7f, -1.5f};
  return s;
}

TEST(PdfDataConfigTest, WriteBlockOfFiftyBytesWithAStartParameter) {
  // The state holds whole limits, which go out in tenths as signed 16-bit numbers, low byte first:
  // 25 becomes 250 or FA 00, and -20 becomes -200 or 38 FF.
  const auto s = EditedState(2, 1);
  const LocalTime now{2024, 3, 15, 10, 20, 30, 0};
  const Bytes expected = WithCrc({
      0x5A, 0xA5, 0x12,                                              // head, command
      'F',  'r',  'e',  'e',  'z',  'e',  'r',  ' ',  '2',  0x00,  // name
      32,                                                            // device type
      'P',  'D',  'F',  '3',  '3',                                   // model
      5,    0x2C, 0x01,                                              // sampling 5 s, log 300 s
      0x30, 0x20, 0x10, 0x15, 0x03, 0x20, 0x24,                      // 10:20:30 15.03.2024 in BCD
      1,    1,    1,                                                 // Celsius, repeat, delay start
      0x10, 0x0E, 0x00, 0x00,                                        // delay 3600 s
      0xFA, 0x00, 0x38, 0xFF,                                        // channel 1: 25.0, -20.0
      0xBC, 0x02, 0x64, 0x00,                                        // channel 2: 70.0, 10.0
      0x07, 0x00, 0xF1, 0xFF,                                        // offsets 0.7, -1.5
  });
  const Bytes block = EncodePdfDataConfig(*s, now);
  // The listed bytes come to 48, and the CRC adds two.
  EXPECT_EQ(block.size(), 50u);
  EXPECT_EQ(block, expected);
}

TEST(PdfDataConfigTest, WriteBlockOfFortySixBytesAndTheOneChannelLimits) {
  // The state still has 70 and 10 as limits for channel 2. With one channel they are replaced by
  // 100.0 and 0.0, while the second offset, -1.5, goes out unchanged.
  const auto s = EditedState(1, 7);  // a start mode without a parameter
  const LocalTime now{2031, 12, 1, 23, 59, 8, 0};
  const Bytes expected = WithCrc({
      0x5A, 0xA5, 0x12,                                              //
      'F',  'r',  'e',  'e',  'z',  'e',  'r',  ' ',  '2',  0x00,  //
      33,   'P',  'D',  'F',  '3',  '3',                             //
      5,    0x2C, 0x01,                                              //
      0x08, 0x59, 0x23, 0x01, 0x12, 0x20, 0x31,                      // 23:59:08 01.12.2031
      1,    1,    7,                                                 //
      0xFA, 0x00, 0x38, 0xFF,                                        // channel 1
      0xE8, 0x03, 0x00, 0x00,                                        // channel 2 absent: 100.0 and 0.0
      0x07, 0x00, 0xF1, 0xFF,                                        //
  });
  const Bytes block = EncodePdfDataConfig(*s, now);
  // Four bytes fewer than above: the start parameter is left out altogether, not sent as zeros,
  // and the limits move up to follow the start mode.
  EXPECT_EQ(block.size(), 46u);
  EXPECT_EQ(block, expected);
}

// Builds a packet of fixed size whatever the count: 9 bytes of head, six record slots of 8 bytes
// and the CRC, 59 in all. Only the first slot is filled, so the count can be set to impossible
// values such as 7 without changing the length.
Bytes PacketBytes(std::uint8_t status, std::uint16_t number, std::uint16_t total, std::uint8_t count) {
  Bytes packet(57, 0);
  packet[0] = 0x5A, packet[1] = 0xA5, packet[3] = status;
  packet[4] = number & 0xFF, packet[5] = number >> 8, packet[6] = total & 0xFF, packet[7] = total >> 8;
  packet[8] = count;
  // Record 1: 15 March 2024 10:20:30, 21.5 and -3.2.
  const std::uint32_t time = 30 | (20 << 6) | (10 << 12) | (15 << 17) | (3 << 22) | (24u << 26);
  // The time is packed from the lowest bit up: 6 bits each for second and minute, 5 each for hour
  // and day, 4 for the month, then the years since 2000. The two values follow in tenths: D7 00 is
  // 215 and E0 FF is -32.
  const std::uint8_t record[] = {static_cast<std::uint8_t>(time), static_cast<std::uint8_t>(time >> 8),
                                 static_cast<std::uint8_t>(time >> 16), static_cast<std::uint8_t>(time >> 24),
                                 0xD7, 0x00, 0xE0, 0xFF};
  std::copy(std::begin(record), std::end(record), packet.begin() + 9);
  // The CRC comes last because it covers every byte set above.
  return WithCrc(packet);
}

Bytes Shortened(Bytes bytes) {
  // Takes away the last CRC byte, which leaves 58 bytes, one too few for a packet.
  bytes.pop_back();
  return bytes;
}

TEST(PdfDataPacketTest, DecodesRecordsAndItsTimeText) {
  PdfDataPacket packet;
  // The second argument is the number that was asked for; it must equal the 2 in the packet for
  // the check to be Good.
  ASSERT_EQ(DecodePdfDataPacket(PacketBytes(1, 2, 3, 6), 2, packet), PacketCheck::Good);
  EXPECT_EQ(packet.count, 6);
  EXPECT_EQ(packet.total, 3);
  EXPECT_EQ(packet.records[0].first, 215);
  EXPECT_EQ(packet.records[0].second, -32);
  TimeStamp text{};
  FormatRecordTime(packet.records[0].time, false, text);
  EXPECT_EQ(std::string(text.begin(), text.end()), "20240315102030");
}

TEST(PdfDataPacketTest, RefusesWhatNoPacketCanBe) {
  // Apart from the short one, these packets have a fitting CRC, so it is the field values that get
  // them refused. The packet numbered 4 of 3 is also asked for as 4, so that only the total can be
  // what it fails on.
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint16_t asked;
    PacketCheck check;
  } cases[] = {
      {"seven records", PacketBytes(1, 1, 3, 7), 1, PacketCheck::Malformed},
      {"number beyond total", PacketBytes(1, 4, 3, 6), 4, PacketCheck::Malformed},
      {"total 0", PacketBytes(1, 1, 0, 0), 1, PacketCheck::Malformed},
      {"total 65535", PacketBytes(1, 1, 65535, 6), 1, PacketCheck::Malformed},
      {"not the one asked", PacketBytes(1, 1, 3, 6), 2, PacketCheck::Malformed},
      {"invalid status", PacketBytes(0, 1, 3, 6), 1, PacketCheck::NotValid},
      {"short", Shortened(PacketBytes(1, 1, 3, 6)), 1, PacketCheck::BadHead},
  };
  for (Case& c : cases) {
    PdfDataPacket packet;
    EXPECT_EQ(DecodePdfDataPacket(c.bytes, c.asked, packet), c.check) << c.name;
    // A refused packet must not announce records, so that nothing is read from it by mistake.
    EXPECT_EQ(packet.count, 0) << c.name;
  }
  Bytes corrupt = PacketBytes(1, 1, 3, 6);
  // Byte 20 lies in the second record (9 + 8 = 17 onward), so the head is intact and only the CRC
  // can give the damage away.
  corrupt[20] ^= 0x40;
  PdfDataPacket packet;
  EXPECT_EQ(DecodePdfDataPacket(corrupt, 1, packet), PacketCheck::BadCrc);
}

}  // namespace
}  // namespace tarvin
