#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/base/Result.h"

namespace tarvin {

// One thing that happened on a logger's link, as support needs it to
// reproduce a download without the logger.
struct RawEvent {
  enum class Kind { Open, Sent, Received, PortError };
  Kind kind = Kind::Received;
  std::uint64_t atMs = 0;  // since the recording started
  std::uint32_t baud = 0;  // Open
  std::string port;        // Open
  std::vector<std::uint8_t> bytes;  // Sent, Received
};

// A raw dump is a text file, one event a line, so it can be read and mailed:
//   tarvin raw dump 1
//   <ms> open <baud> <port>
//   <ms> tx <hex bytes>
//   <ms> rx <hex bytes>
//   <ms> error
//   <ms> end
// The closing "end" line tells a whole dump from one cut short.
std::string FormatRawDump(const std::vector<RawEvent>& events, std::uint64_t endMs);
bool WriteRawDump(const std::filesystem::path& file, const std::vector<RawEvent>& events, std::uint64_t endMs,
                  std::error_code* error = nullptr);

struct ParsedRawDump {
  std::vector<RawEvent> events;
  bool complete = false;  // the "end" line was reached
  // Why the events stop early, in words for the user; empty when complete.
  std::string cutNote;
};

// Reads a dump; fails when the text is not one. A dump cut short, or with a
// line that cannot be read, keeps the events before that line.
Result<ParsedRawDump> ParseRawDump(std::string_view text);

}  // namespace tarvin
