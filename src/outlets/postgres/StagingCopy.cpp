/*
 * Streams a download's readings as binary COPY data in pieces, in the form PgConnection::CopyIn
 * asks its fill function for. The constructor picks the readings to send; each Next call then
 * continues from the saved channel and reading, the first adding the header and the last the end
 * mark. The download is held by reference, so it must outlive the object and stay unchanged.
 */
#include "outlets/postgres/StagingCopy.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace tarvin::outlets {
namespace {

constexpr std::int64_t PostgresEpochUnixSeconds = 946684800;  // 2000-01-01 00:00:00 UTC

template <typename T>
void BigEndian(std::string& out, T value) {
  for (int shift = 8 * static_cast<int>(sizeof(T)) - 8; shift >= 0; shift -= 8) {
    // Widening to 64 bits repeats the sign, so an int32 of -1 goes out as four bytes FF.
    out += static_cast<char>((static_cast<std::uint64_t>(value) >> shift) & 0xFF);
  }
}

}  // namespace

std::int64_t PostgresMicroseconds(std::int64_t unixSeconds) {
  // 946684801 gives 1000000; times before 2000 are negative.
  return (unixSeconds - PostgresEpochUnixSeconds) * 1000000;
}

StagingCopy::StagingCopy(const DownloadExport& download, std::size_t pieceBytes)
    : download_(download), pieceBytes_(pieceBytes) {
  std::unordered_set<std::int64_t> seen;
  seen.reserve(download.readings.size());
  kept_.reserve(download.readings.size());
  for (std::size_t i = 0; i < download.readings.size(); ++i) {
    if (seen.insert(download.readings[i].time).second) kept_.push_back(i);
  }
}

bool StagingCopy::Next(std::string& out) {
  if (ended_) return false;
  if (!started_) {
    // The length is given because the signature ends in a zero byte.
    out.append("PGCOPY\n\xff\r\n\0", 11);
    BigEndian<std::int32_t>(out, 0);  // flags
    BigEndian<std::int32_t>(out, 0);  // header extension length
    started_ = true;
  }
  const std::size_t channels = std::min(download_.channels.size(), MaxChannels);
  const std::size_t limit = out.size() + pieceBytes_;
  // Channel by channel, each in time order: the rows then reach the unique
  // key (serial, channel, ts) in its own order, so its pages fill up rather
  // than split half empty.
  while (channel_ < channels && out.size() < limit) {
    const std::size_t c = channel_;
    for (; reading_ < kept_.size() && out.size() < limit; ++reading_) {
      const HistoryReading& reading = download_.readings[kept_[reading_]];
      // A row is its field count, then each field after its length: 28 bytes with a value, 24 with
      // NULL.
      BigEndian<std::int16_t>(out, 3);
      BigEndian<std::int32_t>(out, 2);
      BigEndian<std::int16_t>(out, static_cast<std::int16_t>(c + 1));
      BigEndian<std::int32_t>(out, 8);
      BigEndian<std::int64_t>(out, PostgresMicroseconds(reading.time));
      const float value = reading.values[c];
      if (std::isnan(value)) {
        BigEndian<std::int32_t>(out, -1);
      } else {
        BigEndian<std::int32_t>(out, 4);
        BigEndian<std::uint32_t>(out, std::bit_cast<std::uint32_t>(value));
      }
    }
    if (reading_ == kept_.size()) {
      ++channel_;
      reading_ = 0;
    }
  }
  // The last piece still returns true; the call after it returns false.
  if (channel_ >= channels) {
    BigEndian<std::int16_t>(out, -1);  // end of the rows
    ended_ = true;
  }
  return true;
}

}  // namespace tarvin::outlets
