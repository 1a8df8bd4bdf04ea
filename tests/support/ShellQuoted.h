#pragma once
#include <string>

namespace tarvin::testing {

// `arg` as one word of a shell command line.
inline std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace tarvin::testing
