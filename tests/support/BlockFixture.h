/*
 * Helpers for tests that feed replies to the program and inspect the frames it builds. A test
 * writes a reply with chained setters, passes it on as a byte span, and reads numbers back from
 * built frames with the matching little-endian getters. To show that a reply changed nothing, it
 * takes a fingerprint of a preset state before and after and compares the two strings.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigRequest.h"
#include "core/families/alder/AlderSettings.h"
#include "core/families/gas/GasSettings.h"
#include "core/families/juniper/JuniperSettings.h"
#include "core/families/larch/LarchSettings.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin::test {

// A reply written by hand: frame positions as the layout tables give them.
class ReplyBytes {
 public:
  // The frame starts as zeros, so positions a test does not set read as 0. Frames of 14 bytes or
  // fewer have no position 14 and stay all zero.
  explicit ReplyBytes(std::size_t length, std::uint8_t code = 'T') : bytes_(length, 0) {
    if (length > 14) bytes_[14] = code;
  }
  ReplyBytes& U8(std::size_t pos, std::uint8_t v) {
    // at() throws on a position past the end, so a wrong offset fails the test instead of
    // corrupting memory. The other setters all write through here.
    bytes_.at(pos) = v;
    return *this;
  }
  ReplyBytes& S16(std::size_t pos, std::int16_t v) {
    // Shifting the unsigned form avoids sign trouble: -2 becomes 0xFFFE and is stored as FE, then
    // FF.
    const auto u = static_cast<std::uint16_t>(v);
    U8(pos, static_cast<std::uint8_t>(u & 0xFF));
    return U8(pos + 1, static_cast<std::uint8_t>(u >> 8));
  }
  ReplyBytes& S32(std::size_t pos, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i) U8(pos + i, static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
  }
  ReplyBytes& Text(std::size_t pos, std::string_view text) {
    // No terminator is written; bytes after the text keep what they held.
    for (std::size_t i = 0; i < text.size(); ++i) U8(pos + i, static_cast<std::uint8_t>(text[i]));
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  // The span points into this object, which must outlive its use.
  operator std::span<const std::uint8_t>() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

inline std::int16_t S16At(const std::vector<std::uint8_t>& frame, std::size_t pos) {
  // The bytes combine as an int, so FE FF gives 65534, and the cast turns that into -2.
  return static_cast<std::int16_t>(frame.at(pos) | (frame.at(pos + 1) << 8));
}
inline std::int32_t S32At(const std::vector<std::uint8_t>& frame, std::size_t pos) {
  // The top byte is widened to unsigned first, so that shifting it by 24 cannot overflow a signed
  // int.
  return static_cast<std::int32_t>(frame.at(pos) | (frame.at(pos + 1) << 8) | (frame.at(pos + 2) << 16) |
                                   (static_cast<std::uint32_t>(frame.at(pos + 3)) << 24));
}

// Check byte (XOR of 4 .. n-6) and trailer of a built frame.
inline bool IsSealed(const std::vector<std::uint8_t>& frame) {
  const std::size_t n = frame.size();
  // Keeps n - 5 from wrapping below zero and positions 14 and 15 inside the frame.
  if (n < 20) return false;
  std::uint8_t check = 0;
  // For 24 bytes this covers 4 to 18; the check byte is at 19 and the trailer at 20 to 23.
  for (std::size_t i = 4; i + 5 < n; ++i) check ^= frame[i];
  return frame[n - 5] == check && frame[n - 4] == 0x29 && frame[n - 3] == 0x7D && frame[n - 2] == 0x7E &&
         frame[n - 1] == 0x04 && frame[14] == 'U' && frame[15] == 0x01;
}

inline LocalTime SampleTime() { return LocalTime{2024, 3, 15, 10, 20, 30}; }

// Every field a configuration reply may write, as bytes, so a rejected reply
// can be shown to have changed none of them.
inline std::string Fingerprint(const LoggerState& s) {
  std::ostringstream o;
  // Copies the object's own bytes, so it suits only fields that hold their value inline. Floats
  // compare by bit pattern: an unchanged NaN matches itself.
  auto put = [&o](const auto& v) { o.write(reinterpret_cast<const char*>(&v), sizeof v); };
  put(s.LoggerName), put(s.DeviceTypeCode), put(s.ModelText), put(s.SerialNumber), put(s.FirmwareText);
  put(s.LoggerFamily), put(s.ChannelKinds), put(s.AlarmHigh), put(s.AlarmLow), put(s.DeviceState);
  // Strings are written as text, since their object bytes may hold pointers. The zero after each
  // keeps "ab", "c" apart from "a", "bc".
  for (const std::string& text : s.UnitText) o << text << '\0';
  for (const std::string& name : s.ChannelNames) o << name << '\0';
  put(s.SamplingInterval), put(s.LogInterval), put(s.LogCount), put(s.LogCapacity), put(s.ManualLogCount);
  put(s.LastModeSent), put(s.BatteryLow), put(s.DeleteAfterDownload), put(s.DelayedStart);
  put(s.StopWhenFull), put(s.StartDelay), put(s.StartMode), put(s.StartParameter), put(s.AlarmEnabled);
  put(s.DisplayOff), put(s.PowerSaving), put(s.TemperatureUnit), put(s.ChannelOffsets);
  const GasSettings& gas = GasSettings::Of(s);
  put(gas.AuxInterval), put(gas.StartupValue), put(gas.SwitchA), put(gas.SwitchB);
  put(gas.AlarmHighValue), put(gas.AlarmLowValue);
  const AlderSettings& alder = AlderSettings::Of(s);
  put(alder.Model), put(alder.SamplingInBlock), put(alder.Family6Reply100);
  put(JuniperSettings::Of(s).FireRate), put(LarchSettings::Of(s).Type76Setting);
  return o.str();
}

// A state whose fields hold recognisable values, as after an earlier read.
inline std::unique_ptr<LoggerState> PresetState(Family family, unsigned type, std::uint32_t channels = 2) {
  auto state = std::make_unique<LoggerState>();
  state->LoggerFamily = family;
  state->DeviceTypeCode = static_cast<std::uint16_t>(type);
  state->ChannelCount = channels;
  std::memcpy(state->SerialNumber.data(), "1234567890", 10);
  std::memcpy(state->LoggerName.data(), "before", 6);
  // Fills every channel slot, not just the first `channels`, so a write past the channel count
  // also shows in the fingerprint.
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    state->AlarmHigh[c] = 77;
    state->AlarmLow[c] = -7;
    state->ChannelOffsets[c] = 0.5f;
    state->ChannelNames[c] = "keep";
  }
  state->SamplingInterval = 9;
  state->LogInterval = 99;
  return state;
}

}  // namespace tarvin::test
