// Every accessory reply decoder over arbitrary bytes: GSM, GPRS, CO2
// calibration, universal-input and Birch channel replies, and the WiFi
// module's text answers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzInput.h"
#include "core/accessory/BirchChannelExchange.h"
#include "core/accessory/Co2CalibrationExchange.h"
#include "core/accessory/GprsExchange.h"
#include "core/accessory/GsmExchange.h"
#include "core/accessory/UniversalInputExchange.h"
#include "core/accessory/WifiCommands.h"
#include "core/accessory/WifiScanList.h"

// The first byte selects the decoder by its remainder, so 9 runs case 2, and the rest is the
// reply. Empty input reads as choice 0 and hands the GSM decoder an empty reply.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvin;
  fuzz::FuzzInput in(data, size);
  const std::uint8_t choice = in.Byte();
  const std::span<const std::uint8_t> reply = in.Rest();
  // The view borrows the fuzzer's bytes with an explicit length: no terminator follows them, and
  // zero bytes count as text.
  const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
  switch (choice % 7) {
    case 0: (void)DecodeGsmReadReply(reply); break;
    case 1: (void)DecodeGprsReadReply(reply); break;
    case 2: (void)DecodeCo2CalibrationReply(reply); break;
    case 3: (void)DecodeUniversalInputReply(reply); break;
    case 4:
      // The units are checked only when the reply decoded, as they come out of the decoded value.
      if (const auto read = DecodeBirchChannelReply(reply)) (void)CheckBirchUnits(read->units);
      break;
    case 5: (void)ParseWifiScan(text); break;
    // Remainder 6 lands here.
    default:
      (void)IsWifiOk(text);
      if (const auto value = WifiQueryValue(text, WifiQuery::Mode)) (void)WifiFields(*value);
      break;
  }
  return 0;
}
