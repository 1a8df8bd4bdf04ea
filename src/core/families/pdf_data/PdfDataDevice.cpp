/*
 * Finds the logger among the listed SCSI devices and carries out the request and answer exchanges
 * on the link left open by that search. Each exchange wraps its frame in a vendor command stating
 * the frame's length. Answers are returned as raw bytes, and their head and CRC are left to the
 * decoders.
 */
#include "core/families/pdf_data/PdfDataDevice.h"

#include "core/link/ScsiDiscovery.h"
#include "core/link/ScsiLink.h"

namespace tarvin {
namespace {

bool Send(ScsiLink& link, std::span<const std::uint8_t> frame) {
  return link.Write(PdfDataWriteCommand(frame.size()), frame);
}

bool Receive(ScsiLink& link, std::span<std::uint8_t> answer) {
  return link.Read(PdfDataReadCommand(answer.size()), answer);
}

}  // namespace

FoundLogger OpenPdfDataLogger(ScsiDeviceSource& devices, ScsiLink& link) {
  FoundLogger found;
  for (const std::string& device : devices.FindDevices(PdfDataIdentity)) {
    const OpenResult opened = link.Open(device);
    if (!opened) {
      // Only these two causes are kept, the latest replacing an earlier one. The search goes on,
      // and a logger found later makes Refused() false.
      if (opened.status == OpenStatus::PermissionDenied || opened.status == OpenStatus::Busy) found.refusal = opened;
      continue;
    }
    if (ConfirmIdentity(link, PdfDataIdentity)) {
      found.device = device;
      return found;
    }
    link.Close();
  }
  return found;
}

bool ReadPdfDataConfig(ScsiLink& link, std::array<std::uint8_t, PdfDataConfigLength>& block) {
  return Send(link, PdfDataRequest(PdfDataReadConfigCode)) && Receive(link, block);
}

bool WritePdfDataConfig(ScsiLink& link, std::span<const std::uint8_t> block) { return Send(link, block); }

bool ReadPdfDataPacket(ScsiLink& link, std::uint16_t number, std::array<std::uint8_t, PdfDataPacketLength>& packet) {
  // The packet number travels low byte first: 258 is sent as 02 01.
  const std::uint8_t numberBytes[] = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)};
  return Send(link, PdfDataRequest(PdfDataPacketCode, numberBytes)) && Receive(link, packet);
}

}  // namespace tarvin
