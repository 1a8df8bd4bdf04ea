#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/families/pdf_data/PdfDataFrame.h"
#include "core/link/Transport.h"

namespace tarvin {

class ScsiDeviceSource;
class ScsiLink;

// The outcome of looking for the logger: the device now open on the link,
// or, when a listed device would not let us open it, why.
struct FoundLogger {
  std::optional<std::string> device;
  std::optional<OpenResult> refusal;  // permission denied or in use
  bool Refused() const { return !device && refusal.has_value(); }
};

// Opens the first listed device that answers the INQUIRY as the logger; the
// link stays open on it. Devices that do not are closed again.
FoundLogger OpenPdfDataLogger(ScsiDeviceSource& devices, ScsiLink& link);

// The exchanges, each one vendor write of a request and, where the logger
// answers, one vendor read of the answer. False when the link fails.
bool ReadPdfDataConfig(ScsiLink& link, std::array<std::uint8_t, PdfDataConfigLength>& block);
bool WritePdfDataConfig(ScsiLink& link, std::span<const std::uint8_t> block);
bool ReadPdfDataPacket(ScsiLink& link, std::uint16_t number, std::array<std::uint8_t, PdfDataPacketLength>& packet);

}  // namespace tarvin
