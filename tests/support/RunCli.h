#pragma once
// Runs the built tarvin-cli and collects what it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/HandWrittenRecords.h"
#include "support/ShellQuoted.h"

namespace tarvin::testing {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// How a run starts: the program (a copy of tarvin-cli elsewhere sees other
// folders beside it) and the environment it changes ("NAME=VALUE" sets a
// variable, "NAME" clears it).
struct CliLaunch {
  std::filesystem::path program = TARVIN_CLI_PROGRAM;
  std::vector<std::string> environment;
};

// Runs tarvin-cli with `args` in `folder`, whose files catch the output;
// standard input comes from `input` when one is given.
inline CliRun RunCli(const std::filesystem::path& folder, const std::vector<std::string>& args,
                     const std::filesystem::path& input = {}, const CliLaunch& launch = {}) {
  std::string command;
  if (!launch.environment.empty()) {
    // env takes its options (-u) before the assignments.
    std::string unset;
    std::string set;
    for (const std::string& variable : launch.environment) {
      if (variable.find('=') == std::string::npos) {
        unset += " -u " + Quoted(variable);
      } else {
        set += " " + Quoted(variable);
      }
    }
    command = "env" + unset + set + " ";
  }
  command += Quoted(launch.program.string());
  for (const std::string& arg : args) command += " " + Quoted(arg);
  const auto out = folder / "cli.out";
  const auto err = folder / "cli.err";
  command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
  if (!input.empty()) command += " <" + Quoted(input.string());
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
}

}  // namespace tarvin::testing
