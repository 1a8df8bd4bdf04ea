#include "core/base/Cp936.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace tarvin {
namespace {

// One conversion direction. iconv descriptors are not thread-safe, so each
// thread keeps its own pair.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != invalidDescriptor()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; at a byte sequence that does not convert, `replacement` is
  // written and `skip(rest)` bytes are passed over.
  template <typename Skip>
  std::string Convert(std::string_view in, std::string_view replacement, Skip skip) {
    std::string out;
    if (cd_ == invalidDescriptor()) return out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 2);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buffer[256];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (result != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ (invalid) or EINVAL (incomplete at the end): replace and go on.
      out.append(replacement);
      const std::size_t count = skip(std::string_view(inPtr, inLeft));
      inPtr += count;
      inLeft -= count;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  static iconv_t invalidDescriptor() { return reinterpret_cast<iconv_t>(-1); }
  iconv_t cd_;
};

// A bad double-byte sequence loses its lead byte only, so the byte after it
// (often plain ASCII) still comes through.
std::size_t SkipOneByte(std::string_view) { return 1; }

// Skips one UTF-8 character (or one stray byte).
std::size_t SkipUtf8Character(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead < 0xF8) length = 4;
  else if (lead >= 0xE0) length = lead < 0xF0 ? 3 : 1;
  else if (lead >= 0xC0) length = 2;
  std::size_t count = 1;
  while (count < length && count < rest.size() && (static_cast<unsigned char>(rest[count]) & 0xC0) == 0x80) ++count;
  return count;
}

}  // namespace

std::string Cp936ToUtf8(std::string_view cp936) {
  thread_local Converter converter("UTF-8", "CP936");
  return converter.Convert(cp936, "\xEF\xBF\xBD", SkipOneByte);
}

std::string Utf8ToCp936(std::string_view utf8) {
  thread_local Converter converter("CP936", "UTF-8");
  return converter.Convert(utf8, "?", SkipUtf8Character);
}

std::string ShownText(std::string_view stored) { return Cp936ToUtf8(stored.substr(0, stored.find('\0'))); }

}  // namespace tarvin
