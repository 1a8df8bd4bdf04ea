#pragma once
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/families/pdf_data/PdfDataPacket.h"

namespace tarvin {

class ScsiLink;

// What a download from the mass-storage logger brought: its records, kept
// apart from the readings in view until the download is taken.
struct PdfDataDownload {
  enum class End {
    Success,  // every packet arrived and held readings
    NoData,   // every packet arrived, without readings
    Failed,
  };
  End end = End::Failed;
  std::string finalText;
  std::vector<PdfDataRecord> records;
  // More records came than the readings table holds; the first were kept.
  bool tableFull = false;
};

inline constexpr int PdfDataRetryBudget = 5;

// The packet loop on a link opened on the logger: asks for packets 1, 2, ...
// until the last, asks again after a CRC error while the budget of five
// lasts, and reports each step through `progress`. Touches nothing but its
// arguments, so it may run on any thread; a stop request ends it as failed.
using DownloadProgress = std::function<void(const std::string&)>;
PdfDataDownload RunPdfDataDownload(ScsiLink& link, const DownloadProgress& progress, std::stop_token stop = {});

// Opens `device` on the link, confirms it is the logger and runs the
// download; a logger that has gone is a failed download.
PdfDataDownload OpenAndDownload(ScsiLink& link, const std::string& device, const DownloadProgress& progress,
                                std::stop_token stop = {});

}  // namespace tarvin
