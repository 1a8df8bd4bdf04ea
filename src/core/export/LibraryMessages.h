#pragma once
#include <cstdio>
#include <string>

namespace tarvin {

// libxlsxwriter prints its own "[ERROR] ..." lines on standard error, beside
// the program's message that already says what failed. While one of these
// lives, what is printed through the C library's stderr (not the program's
// own streams) is kept here instead, so the caller can take the system's
// reason from it. Only for short stretches of library calls on one thread.
class LibraryMessages {
 public:
  LibraryMessages();
  ~LibraryMessages();
  LibraryMessages(const LibraryMessages&) = delete;
  LibraryMessages& operator=(const LibraryMessages&) = delete;

  // What was printed so far.
  std::string Text();
  // The reason the library gave after "System error = " (its words for errno),
  // or nothing.
  std::string SystemReason();

 private:
  std::FILE* saved_ = nullptr;
  std::FILE* kept_ = nullptr;
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace tarvin
