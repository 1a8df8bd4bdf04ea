/*
 * Gives a simulated logger its accessories: ServeAccessories registers a handler for each request
 * code, and all of them work on one shared SimAccessories. Read handlers build a reply from that
 * state; write handlers record the request, copy its fields into the state and acknowledge. A
 * write and the matching read may lay out the same fields differently. Text for the WiFi module
 * takes a separate path that consults neither `status` nor `silent`.
 */
#include "sim/SimAccessories.h"

#include "sim/SimBlock.h"

namespace tarvin {
namespace {

// Positions below are frame positions; a request's data starts at 15.
constexpr std::size_t DataAt = 15;

// The low byte comes first. A field that runs past the data reads as 0, so a short request gives
// zeros. `pos` must be at least DataAt, or the subtraction wraps.
std::uint32_t U16At(const SimRequest& r, std::size_t pos) {
  const std::size_t i = pos - DataAt;
  return i + 1 < r.data.size() ? static_cast<std::uint32_t>(r.data[i] | (r.data[i + 1] << 8)) : 0;
}

std::uint32_t U32At(const SimRequest& r, std::size_t pos) { return U16At(r, pos) | (U16At(r, pos + 2) << 16); }

std::uint8_t U8At(const SimRequest& r, std::size_t pos) {
  const std::size_t i = pos - DataAt;
  return i < r.data.size() ? r.data[i] : 0;
}

std::string TextAt(const SimRequest& r, std::size_t pos, std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < width; ++i) {
    const std::uint8_t byte = U8At(r, pos + i);
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }
  return text;
}

SimFrame WholeFrame(const SimulatedLogger& logger, const SimRequest& r) { return logger.MakeFrame(r.code, r.data); }

SimFrames GsmReply(const SimulatedLogger& logger, const SimAccessories& a) {
  SimBlock reply(84);
  reply.U8(15, a.status).U16(16, a.alarmInterval);
  std::uint8_t count = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    reply.Text(19 + i * 20, 20, a.phoneNumbers[i]);
    if (!a.phoneNumbers[i].empty()) ++count;
  }
  // The count is worked out from the filled numbers rather than stored, so TakeGsm does not read
  // position 18.
  reply.U8(18, count);
  return {reply.Frame(logger, 0x8B)};
}

void TakeGsm(const SimRequest& r, SimAccessories& a) {
  a.alarmInterval = static_cast<std::uint16_t>(U16At(r, 16));
  for (std::size_t i = 0; i < 3; ++i) a.phoneNumbers[i] = TextAt(r, 19 + i * 20, 20);
}

// Field widths of IP, port and APN in the two GPRS layouts.
struct GprsWidths {
  // `reply` is the length of the whole frame, 20 more than its data. The data is one byte and the
  // three fields: 1 + 15 + 4 + 32 = 52 for 72, and 1 + 32 + 4 + 28 = 65 for 85.
  std::size_t ip, port, apn, reply;
};
GprsWidths GprsLayout(bool longLayout) { return longLayout ? GprsWidths{32, 4, 28, 85} : GprsWidths{15, 4, 32, 72}; }

SimFrames GprsReply(const SimulatedLogger& logger, const SimAccessories& a) {
  const GprsWidths w = GprsLayout(a.longGprsLayout);
  SimBlock reply(w.reply);
  reply.U8(15, a.status).Text(16, w.ip, a.gprsIp).Text(16 + w.ip, w.port, a.gprsPort).Text(16 + w.ip + w.port, w.apn, a.gprsApn);
  return {reply.Frame(logger, 0x8F)};
}

// The firmware takes a write in its own layout only.
bool TakeGprs(const SimRequest& r, SimAccessories& a) {
  const GprsWidths w = GprsLayout(a.longGprsLayout);
  // In the other layout port and APN stand at different positions. Refusing here leaves the state
  // untouched and makes the acknowledgement carry 0.
  if (r.data.size() != w.reply - 20) return false;
  a.gprsIp = TextAt(r, 16, w.ip);
  a.gprsPort = TextAt(r, 16 + w.ip, w.port);
  a.gprsApn = TextAt(r, 16 + w.ip + w.port, w.apn);
  return true;
}

SimFrames CalibrationReply(const SimulatedLogger& logger, const SimAccessories& a) {
  SimBlock reply(39);
  reply.U8(15, a.status).U8(30, 1).U16(31, a.co2Calibration);
  return {reply.Frame(logger, 0x11)};
}

// The reply groups by field: units from 16, input types from 28, thermocouples from 32, measuring
// ranges from 36 and display ranges from 52. The upper display limit takes 32 bits, since its
// default of 100000 does not fit in 16.
SimFrames UniversalReply(const SimulatedLogger& logger, const SimAccessories& a) {
  SimBlock reply(81);
  for (std::size_t c = 0; c < 4; ++c) {
    const SimAccessories::UniversalChannel& ch = a.universal[c];
    reply.Text(16 + c * 3, 3, ch.unit).U8(28 + c, ch.inputType).U8(32 + c, ch.thermocouple);
    reply.U16(36 + c * 4, static_cast<std::uint32_t>(ch.measureLow)).U16(38 + c * 4, static_cast<std::uint32_t>(ch.measureHigh));
    reply.U16(52 + c * 6, static_cast<std::uint32_t>(ch.displayLow)).U32(54 + c * 6, static_cast<std::uint32_t>(ch.displayHigh));
  }
  return {reply.Frame(logger, 0xA7)};
}

// The program sends whole units; the firmware keeps thousandths.
void TakeUniversal(const SimRequest& r, SimAccessories& a) {
  for (std::size_t c = 0; c < 4; ++c) {
    SimAccessories::UniversalChannel& ch = a.universal[c];
    // The write groups by channel instead, twelve bytes each after the units: index 1 starts at 40
    // and its upper display limit fills 48 to 51.
    const std::size_t at = 28 + c * 12;
    ch.unit = TextAt(r, 16 + c * 3, 3);
    ch.inputType = U8At(r, at);
    ch.thermocouple = U8At(r, at + 1);
    // The cast restores the sign before scaling: 0xFFFB becomes -5 and is kept as -5000.
    ch.measureLow = static_cast<std::int16_t>(U16At(r, at + 2)) * 1000;
    ch.measureHigh = static_cast<std::int16_t>(U16At(r, at + 4)) * 1000;
    ch.displayLow = static_cast<std::int16_t>(U16At(r, at + 6)) * 1000;
    ch.displayHigh = static_cast<std::int32_t>(U32At(r, at + 8)) * 1000;
  }
}

SimFrames BirchReply(const SimulatedLogger& logger, const SimAccessories& a) {
  SimBlock reply(55);
  reply.U8(15, a.status);
  for (std::size_t c = 0; c < 2; ++c) {
    const SimAccessories::BirchCurrent& ch = a.birchCurrents[c];
    const std::size_t at = 16 + c * 10;
    reply.U8(at, ch.low).U8(at + 1, ch.high);
    reply.U16(at + 2, static_cast<std::uint16_t>(ch.displayLow)).U16(at + 6, static_cast<std::uint16_t>(ch.displayHigh));
  }
  reply.U8(36, a.birchWorkMode);
  for (std::size_t u = 0; u < 3; ++u) reply.Text(37 + u * 3, 3, a.birchUnits[u]);
  reply.U32(46, static_cast<std::uint32_t>(a.birchMultiplier));
  return {reply.Frame(logger, 'j')};
}

// The eleven segment bytes are in the write only, so the currents start at 27 here but at 16 in
// BirchReply.
void TakeBirch(const SimRequest& r, SimAccessories& a) {
  for (std::size_t s = 0; s < a.birchSegments.size(); ++s) a.birchSegments[s] = U8At(r, 16 + s);
  for (std::size_t c = 0; c < 2; ++c) {
    SimAccessories::BirchCurrent& ch = a.birchCurrents[c];
    const std::size_t at = 27 + c * 10;
    ch.low = U8At(r, at);
    ch.high = U8At(r, at + 1);
    ch.displayLow = static_cast<std::int16_t>(U32At(r, at + 2));
    ch.displayHigh = static_cast<std::int16_t>(U32At(r, at + 6));
  }
  a.birchWorkMode = U8At(r, 47);
  for (std::size_t u = 0; u < 3; ++u) a.birchUnits[u] = TextAt(r, 48 + u * 3, 3);
  a.birchMultiplier = static_cast<std::int32_t>(U32At(r, 57));
}

}  // namespace

void ServeAccessories(SimulatedLogger& logger, std::shared_ptr<SimAccessories> accessories) {
  // Replies to reads, and writes that are recorded, applied when the
  // accessory takes them and acknowledged.
  const auto serve = [&logger, accessories](std::uint8_t code, auto answer) {
    // The shared pointer is captured by value, so the state lives as long as the responder.
    // `silent` is read at each request and can change between them; while it is set, a write is
    // neither recorded nor applied.
    logger.SetResponder(code, [accessories, answer](SimulatedLogger& self, const SimRequest& r) -> SimFrames {
      if (accessories->silent) return {};
      return answer(self, r, *accessories);
    });
  };
  const auto acknowledged = [](std::uint8_t code, auto take) {
    return [code, take](SimulatedLogger& self, const SimRequest& r, SimAccessories& a) -> SimFrames {
      // The frame is recorded even when the write is refused. With `status` 1 the write is tried,
      // and a failed one is acknowledged with 0; with another status, say 3, nothing is applied
      // and the 3 is sent back.
      a.writes.push_back(WholeFrame(self, r));
      bool taken = true;
      if (a.status == 1) taken = take(r, a);
      return {self.MakeAck(code, taken ? a.status : 0)};
    };
  };
  const auto always = [](auto take) {
    return [take](const SimRequest& r, SimAccessories& a) {
      take(r, a);
      return true;
    };
  };
  // In every pair below, the reply code is the request code plus one.
  serve(0x8A, [](SimulatedLogger& self, const SimRequest&, SimAccessories& a) { return GsmReply(self, a); });
  serve(0x80, acknowledged(0x81, always(TakeGsm)));
  serve(0x8E, [](SimulatedLogger& self, const SimRequest&, SimAccessories& a) { return GprsReply(self, a); });
  serve(0x8C, acknowledged(0x8D, TakeGprs));
  serve(0x10, [](SimulatedLogger& self, const SimRequest&, SimAccessories& a) { return CalibrationReply(self, a); });
  serve(0x12, acknowledged(0x13, always([](const SimRequest& r, SimAccessories& a) {
          a.co2Calibration = static_cast<std::uint16_t>(U16At(r, 31));
        })));
  serve(0xA6, [](SimulatedLogger& self, const SimRequest&, SimAccessories& a) { return UniversalReply(self, a); });
  serve(0xA4, acknowledged(0xA5, always(TakeUniversal)));
  serve('i', [](SimulatedLogger& self, const SimRequest&, SimAccessories& a) { return BirchReply(self, a); });
  serve('m', acknowledged('n', always(TakeBirch)));
  logger.SetTextResponder([accessories](std::span<const std::uint8_t> bytes) -> SimFrames {
    const std::string answer = accessories->wifi.Answer({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    // No answer means an empty list, not a list holding one empty frame.
    if (answer.empty()) return {};
    return {SimFrame(answer.begin(), answer.end())};
  });
}

}  // namespace tarvin
