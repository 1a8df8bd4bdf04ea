#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/archive/Archive.h"

namespace tarvin::outlets {

// The readings of a download as rows (channel smallint, ts timestamptz, value
// real) in the binary format of COPY ... FROM STDIN (FORMAT binary): no text
// to parse on the server, a third of the bytes of the text format. A missing
// value goes as NULL. A time stamp the download holds twice (a clock set
// back) goes once, with its first readings, as the server's key takes it.
class StagingCopy {
 public:
  explicit StagingCopy(const DownloadExport& download, std::size_t pieceBytes = 1 << 20);
  // Appends the next piece to `out`; false once everything was given.
  bool Next(std::string& out);

 private:
  const DownloadExport& download_;
  // The readings to send, in the download's order.
  std::vector<std::size_t> kept_;
  std::size_t pieceBytes_;
  std::size_t channel_ = 0;
  std::size_t reading_ = 0;
  bool started_ = false;
  bool ended_ = false;
};

// Microseconds from 2000-01-01 UTC, as timestamptz travels.
std::int64_t PostgresMicroseconds(std::int64_t unixSeconds);

}  // namespace tarvin::outlets
