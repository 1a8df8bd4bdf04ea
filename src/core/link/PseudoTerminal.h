#pragma once
#include <string>

#include "core/base/Result.h"

namespace tarvin {

// A pseudo-terminal pair in raw mode: the simulator serves a logger on the
// master side while the program opens the slave path as its serial port.
class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal();
  PseudoTerminal(PseudoTerminal&& other) noexcept;
  PseudoTerminal& operator=(PseudoTerminal&& other) noexcept;
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Creates the pair. Opens the slave too, so the master sees no hang-up
  // while no port user has it open (between connection attempts).
  Result<void> Open();
  void Close();

  int Master() const { return master_; }
  const std::string& SlavePath() const { return slavePath_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace tarvin
