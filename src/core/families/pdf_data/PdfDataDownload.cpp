/*
 * Fetches the logger's stored readings packet by packet over a SCSI link. The first good packet
 * tells how many there are, and each good one adds its records to the result. A CRC error repeats
 * the same packet within a shared budget, while a link failure, stop request or other bad answer
 * ends the loop. Conclude then turns the loop's state into an outcome and a text.
 */
#include "core/families/pdf_data/PdfDataDownload.h"

#include <cstdio>

#include "core/families/pdf_data/PdfDataDevice.h"
#include "core/link/ScsiInquiry.h"
#include "core/link/ScsiLink.h"
#include "core/state/Limits.h"

namespace tarvin {
namespace {

constexpr const char* AnomalyText = "\r\n USB communication anomaly...";

std::string StepText(int number, int total) {
  char text[96];
  std::snprintf(text, sizeof text, "\r\nDownloading %d packages, total %d packages...", number, total);
  return text;
}

// Appends until MaxReadings is reached, then drops the rest and sets tableFull. The packet loop
// still continues to the last packet.
void Keep(const PdfDataPacket& packet, PdfDataDownload& download) {
  for (std::size_t k = 0; k < packet.count; ++k) {
    if (download.records.size() >= MaxReadings) {
      download.tableFull = true;
      return;
    }
    download.records.push_back(packet.records[k]);
  }
}

// The final text: success, "no data" when the download ended at its first
// packet with retries to spare, the exception otherwise.
PdfDataDownload Conclude(PdfDataDownload download, bool complete, int retries, int number) {
  if (complete) download.end = download.records.empty() ? PdfDataDownload::End::NoData : PdfDataDownload::End::Success;
  if (complete && !download.records.empty()) {
    download.finalText = "\r\nSuccess.";
  } else if (retries > 0 && number < 2) {
    download.finalText = "\r\n no data...";
  } else {
    download.finalText = "\r\n data packet download exception...";
  }
  return download;
}

}  // namespace

PdfDataDownload RunPdfDataDownload(ScsiLink& link, const DownloadProgress& progress, std::stop_token stop) {
  PdfDataDownload download;
  int number = 0;
  // A provisional total that lets the loop ask for packet 1, whose answer brings the real one.
  int total = 1;
  int retries = PdfDataRetryBudget;
  bool good = true;
  std::array<std::uint8_t, PdfDataPacketLength> bytes{};
  while (number < total) {
    if (stop.stop_requested()) {
      good = false;
      break;
    }
    // Shows the packets already finished, not the one being asked for: three packets give 0 of 1,
    // 1 of 3 and 2 of 3.
    progress(StepText(number, total));
    ++number;
    if (!ReadPdfDataPacket(link, static_cast<std::uint16_t>(number), bytes)) {
      progress(AnomalyText);
      good = false;
      break;
    }
    PdfDataPacket packet;
    const PacketCheck check = DecodePdfDataPacket(bytes, static_cast<std::uint16_t>(number), packet);
    if (check == PacketCheck::BadCrc) {
      // The budget is for the whole download; when it is spent the download
      // has failed, even on its last packet.
      if (--retries == 0) {
        good = false;
        break;
      }
      // Undoes the increment above, so the next pass asks for the same packet again.
      --number;
      progress(AnomalyText);
      continue;
    }
    if (check != PacketCheck::Good) {
      // A packet the logger itself marked invalid ends the download without the communication
      // message.
      if (check != PacketCheck::NotValid) progress(AnomalyText);
      good = false;
      break;
    }
    number = packet.number;
    total = packet.total;
    Keep(packet, download);
  }
  return Conclude(std::move(download), good && number == total, retries, number);
}

PdfDataDownload OpenAndDownload(ScsiLink& link, const std::string& device, const DownloadProgress& progress,
                                std::stop_token stop) {
  if (link.Open(device) && ConfirmIdentity(link, PdfDataIdentity)) {
    PdfDataDownload download = RunPdfDataDownload(link, progress, stop);
    link.Close();
    return download;
  }
  link.Close();
  progress(AnomalyText);
  return Conclude({}, false, PdfDataRetryBudget, 0);
}

}  // namespace tarvin
