#pragma once
// Runs a shell command (a reader such as pdftotext) and returns what it
// printed on standard output.
#include <cstdio>
#include <string>

namespace tarvin::testing {

inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  ::pclose(pipe);
  return out;
}

}  // namespace tarvin::testing
