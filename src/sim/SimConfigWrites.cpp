// How the serial loggers other than Willow take a configuration write, read from the request tables: each field goes into
// the configuration in the units the logger's own block carries it.
#include "sim/SimConfig.h"

namespace tarvin {
namespace {

// Fields of a received request by frame position; outside it they read as 0.
class Request {
 public:
  // Keeps a reference, so the frame must outlive the Request.
  explicit Request(const SimFrame& frame) : frame_(frame) {}
  std::size_t Size() const { return frame_.size(); }
  std::uint8_t U8(std::size_t pos) const { return pos < frame_.size() ? frame_[pos] : 0; }
  std::int16_t S16(std::size_t pos) const { return static_cast<std::int16_t>(U8(pos) | (U8(pos + 1) << 8)); }
  std::uint32_t U32(std::size_t pos) const {
    // The masks undo S16's sign extension. For 40000 the low half reads as -25536; unmasked, its
    // leading ones would overwrite the high half.
    return static_cast<std::uint32_t>(S16(pos) & 0xFFFF) | (static_cast<std::uint32_t>(S16(pos + 2) & 0xFFFF) << 16);
  }
  std::int32_t S32(std::size_t pos) const { return static_cast<std::int32_t>(U32(pos)); }
  std::string Text(std::size_t pos, std::size_t width) const {
    std::string text;
    // Stops at the first zero or at the full width, so it reads back what SimBlock::Text pads or
    // cuts.
    for (std::size_t i = 0; i < width && U8(pos + i) != 0; ++i) text.push_back(static_cast<char>(U8(pos + i)));
    return text;
  }

 private:
  const SimFrame& frame_;
};

bool OneOf(unsigned value, std::initializer_list<unsigned> values) {
  for (unsigned v : values) {
    if (v == value) return true;
  }
  return false;
}

// Channel 1's limits as 32-bit values, then 16-bit pairs up to `channels`.
void Limits(const Request& in, std::size_t pos, std::size_t channels, SimConfig& config) {
  config.high[0] = in.S32(pos);
  config.low[0] = in.S32(pos + 4);
  for (std::size_t c = 1; c < channels; ++c) {
    // From 53 with four channels, channel 1 takes 53-60 and the pairs 61-72. The 16-bit values are
    // sign-extended, so negative limits survive.
    config.high[c] = in.S16(pos + 4 + 4 * c);
    config.low[c] = in.S16(pos + 6 + 4 * c);
  }
}

void Offsets(const Request& in, std::size_t pos, std::size_t count, SimConfig& config) {
  for (std::size_t c = 0; c < count; ++c) config.offsets[c] = in.S16(pos + 2 * c);
}

// 16-22 time, 23-46 name, 47 type, 48 sampling, 49-52 interval.
void TimedHead(const Request& in, SimConfig& config) {
  // The time and the type byte are not stored, so a write cannot change which device type the
  // block reports.
  config.name = in.Text(23, 24);
  config.sampling = in.U8(48);
  config.logInterval = in.U32(49);
}

void TakeGas(const Request& in, SimConfig& config) {
  // The layout follows the type byte inside the write, not the type the configuration reports.
  const unsigned type = in.U8(47);
  config.name = in.Text(23, 24);
  if (OneOf(type, {133, 134})) {
    // A unit byte at 48 moves sampling and interval one place later, so this branch cannot use
    // TimedHead and returns before it.
    config.unit = in.U8(48);
    config.sampling = in.U8(49);
    config.logInterval = in.U32(50);
    config.auxInterval = in.U32(54);
    config.stopWhenFull = in.U8(58);
    config.alarmEnabled = in.U8(59);
    config.gasSwitchA = in.U8(60);
    config.gasStartup = in.U8(61);
    for (std::size_t c = 0; c < 3; ++c) {
      // All three channels are 16-bit pairs here, channel 1 included, although the block sends
      // channel 1 as 32-bit values. They end at 73, right before the offsets.
      config.high[c] = in.S16(62 + 4 * c);
      config.low[c] = in.S16(64 + 4 * c);
    }
    Offsets(in, 74, 3, config);
    return;
  }
  TimedHead(in, config);
  if (OneOf(type, {102, 103})) {
    const std::uint8_t flags = in.U8(53);
    // Reverses the packing in the block: 11 is 8 + 2 + 1, so alarm, switch B and stop-when-full
    // are set and switch A is clear.
    config.alarmEnabled = flags & 1;
    config.gasSwitchB = (flags >> 1) & 1;
    config.gasSwitchA = (flags >> 2) & 1;
    config.stopWhenFull = (flags >> 3) & 1;
    Limits(in, 54, 4, config);
    Offsets(in, 74, 4, config);
  } else if (OneOf(type, {114, 115, 116})) {
    // Two single bytes come before the limits here, against one for types 102 and 103, hence
    // limits at 55 and offsets at 75.
    config.alarmEnabled = in.U8(53);
    config.unit = in.U8(54);
    Limits(in, 55, 4, config);
    Offsets(in, 75, 4, config);
  } else if (OneOf(type, {70, 71, 72})) {
    // Its block carries channel 1's upper limit and one more threshold.
    config.high[0] = in.S16(53);
    config.low[0] = in.S16(55);
    // The thresholds are 16-bit and the five offsets start at 73; bytes 57-72 are not read.
    Offsets(in, 73, 5, config);
  } else {
    Limits(in, 53, 4, config);
    // The 101-byte block of these types carries the two thresholds in tenths.
    if (OneOf(type, {64, 65, 66, 129})) {
      // A written 350 is stored as 3500. Just channel 1's pair is scaled; the limits of the other
      // channels stay as received.
      config.high[0] *= 10;
      config.low[0] *= 10;
    }
    // The 86-byte write carries four offsets after the limits.
    if (in.Size() == 86) Offsets(in, 73, 4, config);
  }
}

// The long block's settings from 53 on, shifted by `s` after the download mode.
void TakeLongSettings(const Request& in, std::size_t s, SimConfig& config) {
  // Battery state, stored log count and capacity are not part of a write, so they keep their
  // values. The last switch is at 62 + s, which puts the limits at 63 + s.
  config.deleteAfterDownload = in.U8(53);
  config.delayedStart = in.U8(54 + s);
  config.stopWhenFull = in.U8(55 + s);
  config.startDelay = in.U32(56 + s);
  config.alarmEnabled = in.U8(60 + s);
  config.displayOff = in.U8(61 + s);
  config.powerSaving = in.U8(62 + s);
}

void TakeBirch(const Request& in, SimConfig& config) {
  TimedHead(in, config);
  TakeLongSettings(in, 0, config);
  // Two channels take 12 bytes, 63-74, so the offsets follow at 75.
  Limits(in, 63, 2, config);
  Offsets(in, 75, 2, config);
}

void TakeLarch(const Request& in, SimConfig& config) {
  const unsigned type = in.U8(47);
  TimedHead(in, config);
  const std::size_t s = OneOf(type, {107, 144}) ? 1 : 0;
  // Types 107 and 144 have the unit between the download mode and the delayed start;
  // TakeLongSettings skips that byte through `s`.
  if (s != 0) config.unit = in.U8(54);
  TakeLongSettings(in, s, config);
  if (type == 48) {
    for (std::size_t c = 0; c < 3; ++c) {
      config.high[c] = in.S16(63 + 4 * c);
      config.low[c] = in.S16(65 + 4 * c);
      // Read as one unsigned byte, so this type stores offsets from 0 to 255.
      config.offsets[c] = in.U8(75 + c);
    }
    return;
  }
  Limits(in, 63 + s, 2, config);
  if (OneOf(type, {97, 69})) {
    // Eight words, 75-90, fill the whole offsets array.
    Offsets(in, 75, 8, config);
  } else if (type == 66 || type == 8) {
    // Channel 3's limits take 75-78, so type 66 has its offsets at 79. Type 8 leaves the stored
    // offsets unchanged.
    config.high[2] = in.S16(75);
    config.low[2] = in.S16(77);
    if (type == 66) Offsets(in, 79, 3, config);
  } else {
    Offsets(in, 75 + s, 2, config);
    if (type == 76) config.larch76Setting = in.S16(79);
  }
}

void TakeSpruce(const Request& in, SimConfig& config) {
  // No time precedes the name, so it starts at 16. Sampling is not in this write; Spruce takes it
  // through the refresh write.
  config.name = in.Text(16, 24);
  config.logInterval = in.U32(40);
  Offsets(in, 44, 3, config);
  config.unit = in.U8(50);
  config.startMode = in.U8(55);
  config.startParameter = in.U32(56);
}

void TakeCedarDuo(const Request& in, SimConfig& config) {
  // The one write here that also replaces the model; its eight characters push the name to 24.
  config.model = in.Text(16, 8);
  config.name = in.Text(24, 24);
  config.sampling = in.U8(48);
  config.logInterval = in.U32(49);
  Offsets(in, 53, 3, config);
  config.unit = in.U8(59);
  config.startMode = in.U8(60);
  config.startParameter = in.U32(61);
  config.channelNames[0] = in.Text(69, 16);
  config.channelNames[1] = in.Text(85, 16);
}

void TakeJuniper(const Request& in, SimConfig& config) {
  config.name = in.Text(16, 24);
  config.sampling = in.U8(40);
  config.logInterval = in.U32(41);
  // Juniper has a single offset, so the other entries of the array keep their values.
  Offsets(in, 45, 1, config);
  config.fireRate = in.U8(47);
  config.unit = in.U8(48);
  config.startMode = in.U8(51);
  config.startParameter = in.U32(52);
}

// The Alder and Rowan writes differ only in which fields they carry, and so
// in their length: the sampling interval before the interval (57 and 62
// bytes), the start after the unit (61 and 62 bytes).
void TakeAlder(const Request& in, SimConfig& config) {
  if (in.Size() == 32) {
    // The 32-byte write changes the log interval and nothing else.
    config.logInterval = in.U32(23);
    return;
  }
  config.name = in.Text(16, 24);
  std::size_t pos = 40;
  // Stepping past the sampling byte moves every later field by one: with 57 bytes the interval is
  // at 41 and the unit at 51, without sampling at 40 and 50.
  if (in.Size() == 57 || in.Size() == 62) config.sampling = in.U8(pos++);
  config.logInterval = in.U32(pos);
  // Rowan writes pass through here too, but its block sends just the first offset, so the other
  // two and the unit are stored without showing in a read.
  Offsets(in, pos + 4, 3, config);
  config.unit = in.U8(pos + 10);
  if (in.Size() >= 61) {
    // With 61 bytes the start mode is at 51 and its parameter at 52-55; the sampling byte of the
    // 62-byte write moves both by one.
    config.startMode = in.U8(pos + 11);
    config.startParameter = in.U32(pos + 12);
  }
}

void TakeCedarOcto(const Request& in, SimConfig& config) {
  config.name = in.Text(23, 24);
  // The length tells whether a unit byte is present at 48; if it is, sampling and everything after
  // it move by one.
  const std::size_t s = in.Size() == 203 ? 1 : 0;
  if (s != 0) config.unit = in.U8(48);
  config.sampling = in.U8(48 + s);
  config.logInterval = in.U32(49 + s);
  if (in.Size() == 106) {
    // The short write carries no channel names, so the stored ones stay.
    Offsets(in, 85, 8, config);
    return;
  }
  Offsets(in, 53 + s, 8, config);
  // Channel 8's name starts at 69 + 112 = 181, or 182 when the unit byte is present.
  for (std::size_t c = 0; c < 8; ++c) config.channelNames[c] = in.Text(69 + s + 16 * c, 16);
}

}  // namespace

bool ApplyConfigWrite(const SimulatedLogger& logger, const SimFrame& frame, SimConfig& config) {
  // Fields missing from a short frame read as 0 and still overwrite stored values, and the result
  // is true all the same: it tells that the family is handled, not that the frame was complete.
  const Request in(frame);
  switch (logger.GetFamily()) {
    case Family::Willow:
    case Family::WillowB:
    case Family::WillowD: TakeWillowWrite(frame, config); return true;
    case Family::Gas: TakeGas(in, config); return true;
    case Family::Birch: TakeBirch(in, config); return true;
    case Family::Larch: TakeLarch(in, config); return true;
    case Family::Spruce:
    case Family::SpruceB: TakeSpruce(in, config); return true;
    case Family::CedarDuo: TakeCedarDuo(in, config); return true;
    case Family::Juniper: TakeJuniper(in, config); return true;
    case Family::Alder:
    case Family::AlderB:
    case Family::Rowan: TakeAlder(in, config); return true;
    case Family::CedarOcto: TakeCedarOcto(in, config); return true;
    default: return false;
  }
}

}  // namespace tarvin
