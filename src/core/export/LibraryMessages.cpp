/*
 * Points the process-wide stderr at a memory stream while the object lives, so that what a library
 * prints can be read back as text.
 */
#include "core/export/LibraryMessages.h"

#include <cstdlib>
#include <string_view>

namespace tarvin {

LibraryMessages::LibraryMessages() {
  kept_ = ::open_memstream(&buffer_, &size_);
  if (kept_ == nullptr) return;  // the messages then show as before
  saved_ = stderr;
  stderr = kept_;
}

LibraryMessages::~LibraryMessages() {
  if (kept_ == nullptr) return;
  // stderr must be restored before its stream is closed, and the buffer freed only after that.
  stderr = saved_;
  std::fclose(kept_);
  std::free(buffer_);
}

std::string LibraryMessages::Text() {
  if (kept_ == nullptr) return {};
  // The buffer pointer and size are brought up to date only by a flush or close.
  std::fflush(kept_);
  return std::string(buffer_, size_);
}

std::string LibraryMessages::SystemReason() {
  constexpr std::string_view Mark = "System error = ";
  const std::string text = Text();
  const std::size_t at = text.find(Mark);
  if (at == std::string::npos) return {};
  const std::size_t start = at + Mark.size();
  return text.substr(start, text.find('\n', start) - start);
}

}  // namespace tarvin
