/*
 * Creates and owns the two descriptors of a pseudo-terminal. Open undoes partial work through
 * Close on each failure, so afterwards the object holds either a complete pair or nothing. Moving
 * hands the descriptors over and leaves -1 behind, which Close skips, so a pair has one owner at a
 * time.
 */
#include "core/link/PseudoTerminal.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tarvin {

PseudoTerminal::~PseudoTerminal() { Close(); }

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      slave_(std::exchange(other.slave_, -1)),
      slavePath_(std::move(other.slavePath_)) {}

PseudoTerminal& PseudoTerminal::operator=(PseudoTerminal&& other) noexcept {
  if (this != &other) {
    // Releases the pair held so far; overwriting its descriptors would leak them.
    Close();
    master_ = std::exchange(other.master_, -1);
    slave_ = std::exchange(other.slave_, -1);
    slavePath_ = std::move(other.slavePath_);
  }
  return *this;
}

Result<void> PseudoTerminal::Open() {
  Close();
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128] = {};
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
      ::ptsname_r(master_, name, sizeof name) != 0) {
    // Built before Close, whose system calls may change errno.
    const Failure failure{std::string("can not create a pseudo-terminal: ") + std::strerror(errno)};
    Close();
    return failure;
  }
  slavePath_ = name;
  // O_NOCTTY keeps this from becoming the process's controlling terminal.
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  // The pair shares one line setting: raw, so nothing is echoed or translated.
  termios settings{};
  if (slave_ < 0 || ::tcgetattr(slave_, &settings) != 0) {
    // Close also clears slavePath_, which this text still needs.
    const Failure failure{"can not open " + slavePath_ + ": " + std::strerror(errno)};
    Close();
    return failure;
  }
  ::cfmakeraw(&settings);
  if (::tcsetattr(slave_, TCSANOW, &settings) != 0) {
    const Failure failure{"can not set " + slavePath_ + " to raw mode: " + std::strerror(errno)};
    Close();
    return failure;
  }
  return {};
}

// Can be called repeatedly, since both descriptors return to -1.
void PseudoTerminal::Close() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
  slave_ = master_ = -1;
  slavePath_.clear();
}

}  // namespace tarvin
