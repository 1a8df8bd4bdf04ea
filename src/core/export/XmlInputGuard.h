#pragma once
#include <cstddef>
#include <string>
#include <utility>

#include "core/export/ByteSource.h"

namespace tarvin {

// No single tag, text run or comment of a workbook part comes near this.
inline constexpr std::size_t MaxXmlTokenBytes = 16u << 20;
// Workbook tags carry a handful; libxml2 checks a tag's attributes against
// each other one by one, so many thousands would take minutes.
inline constexpr int MaxXmlAttributes = 256;

// Watches the bytes of a part on their way to the XML parser and refuses,
// before the parser has them: a tag of more than MaxXmlAttributes attributes
// (counted as the '=' between a '<' and the last '>' before the next '<',
// which a '>' inside a quoted value cannot hide); more than MaxXmlTokenBytes
// between two '<'; and a NUL byte, or anything but blanks and a UTF-8 byte
// order mark before the first '<', either of which would have the parser
// read UTF-16, UCS-4 or EBCDIC, which these counts do not follow.
class XmlInputGuard : public ByteSource {
 public:
  // `part` names the input in messages.
  XmlInputGuard(ByteSource& source, std::string part) : source_(source), part_(std::move(part)) {}

  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Failure() const override { return failure_.empty() ? source_.Failure() : failure_; }
  // Whether a read failed, here or in the source.
  bool Failed() const { return failed_; }

 private:
  bool Watch(const char* bytes, std::size_t size);
  bool WatchBlock(const char* bytes, std::size_t size);
  bool WatchEachByte(const char* bytes, std::size_t size);
  bool Refuse(std::string message);

  ByteSource& source_;
  std::string part_;
  std::string failure_;
  bool failed_ = false;
  bool started_ = false;
  // Bytes and '=' signs since the last '<'.
  std::size_t bytesSinceOpen_ = 0;
  int equalsSinceOpen_ = 0;
};

}  // namespace tarvin
