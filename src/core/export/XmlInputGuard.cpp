/*
 * Passes a source's bytes through to the caller while checking them against the limits for XML
 * parts. Read hands each piece to Watch, which checks how the part begins and then goes through it
 * in blocks; WatchBlock settles most cheaply and leaves the doubtful ones to WatchEachByte. The
 * counts since the last '<' live in the object, so a tag split over blocks or reads is still
 * measured whole.
 */
#include "core/export/XmlInputGuard.h"

#include <algorithm>
#include <cstring>

namespace tarvin {
namespace {

// Blocks small enough that one of a dense sheet holds far fewer '=' than a tag may.
constexpr std::size_t BlockBytes = 1024;

bool MayComeFirst(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\xEF' || c == '\xBB' || c == '\xBF';
}

int CountEquals(const char* begin, const char* end) { return static_cast<int>(std::count(begin, end, '=')); }

const char* Last(const char* bytes, std::size_t size, char c) {
  return static_cast<const char*>(::memrchr(bytes, c, size));
}

}  // namespace

std::ptrdiff_t XmlInputGuard::Read(char* buffer, std::size_t size) {
  if (failed_) return -1;
  const std::ptrdiff_t read = source_.Read(buffer, size);
  // A failure is final: later calls return -1 without touching the source. A refused piece is
  // already in `buffer`, but the -1 keeps its length from the caller.
  failed_ = read < 0 || (read > 0 && !Watch(buffer, static_cast<std::size_t>(read)));
  return failed_ ? -1 : read;
}

bool XmlInputGuard::Refuse(std::string message) {
  failure_ = std::move(message);
  return false;
}

bool XmlInputGuard::Watch(const char* bytes, std::size_t size) {
  if (std::memchr(bytes, '\0', size) != nullptr) {
    return Refuse("The workbook is damaged: " + part_ + " is not XML in UTF-8.");
  }
  // Stops on the first '<' without passing it, so the blocks below start with it.
  for (; !started_ && size > 0; ++bytes, --size) {
    if (*bytes == '<') {
      started_ = true;
      break;
    }
    if (!MayComeFirst(*bytes)) return Refuse("The workbook is damaged: " + part_ + " is not XML in UTF-8.");
  }
  for (std::size_t at = 0; at < size; at += BlockBytes) {
    if (!WatchBlock(bytes + at, std::min(BlockBytes, size - at))) return false;
  }
  return true;
}

// Counts the block as a whole when no stretch between two '<' in it can pass a limit, which is
// every block of a workbook's usual parts; byte by byte otherwise.
bool XmlInputGuard::WatchBlock(const char* bytes, std::size_t size) {
  const char* end = bytes + size;
  const int equals = CountEquals(bytes, end);
  // The sums are upper bounds for any stretch in the block. With 200 '=' carried over and 60 here,
  // 260 is over 256, though a '<' between them may still make it acceptable.
  if (equalsSinceOpen_ + equals > MaxXmlAttributes || bytesSinceOpen_ + size > MaxXmlTokenBytes) {
    return WatchEachByte(bytes, size);
  }
  if (const char* open = Last(bytes, size, '<')) {
    // Only what follows the last '<' carries over: at offset 1000 of 1024 bytes, 23 remain.
    bytesSinceOpen_ = static_cast<std::size_t>(end - open - 1);
    equalsSinceOpen_ = CountEquals(open + 1, end);
  } else {
    bytesSinceOpen_ += size;
    equalsSinceOpen_ += equals;
  }
  return true;
}

bool XmlInputGuard::WatchEachByte(const char* bytes, std::size_t size) {
  for (const char* c = bytes; c != bytes + size; ++c) {
    if (*c == '<') {
      bytesSinceOpen_ = 0;
      equalsSinceOpen_ = 0;
      continue;
    }
    if (++bytesSinceOpen_ > MaxXmlTokenBytes) {
      return Refuse("The workbook is refused: " + part_ + " holds an element or text longer than " +
                    std::to_string(MaxXmlTokenBytes >> 20) + " MiB.");
    }
    // Too many '=' are refused only when a '>' follows, so text full of them passes without one.
    if (*c == '=') {
      ++equalsSinceOpen_;
    } else if (*c == '>' && equalsSinceOpen_ > MaxXmlAttributes) {
      return Refuse("The workbook is refused: " + part_ + " holds a tag of more than " +
                    std::to_string(MaxXmlAttributes) + " attributes.");
    }
  }
  return true;
}

}  // namespace tarvin
