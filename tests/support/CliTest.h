#pragma once
// A test that runs the built tarvin-cli with its settings file and data
// folder kept in a fresh folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/RunCli.h"
#include "support/TempFolder.h"

namespace tarvin::testing {

class CliTest : public ::testing::Test {
 protected:
  // Runs tarvin-cli with `args` plus --settings and --data-folder, reading
  // `input` (when given, even empty) as its standard input.
  CliRun Run(std::vector<std::string> args, const std::optional<std::string>& input = std::nullopt) const {
    args.insert(args.end(), {"--settings", (folder / "tarvin.ini").string(), "--data-folder", data.string()});
    if (!input) return RunCli(folder, args);
    const auto inputFile = folder / "cli.in";
    std::ofstream(inputFile) << *input;
    return RunCli(folder, args, inputFile);
  }

 private:
  TempFolder temp_;

 protected:
  const std::filesystem::path folder = temp_.path();
  // The data folder: the test's folder unless a test chooses another.
  std::filesystem::path data = folder;
};

}  // namespace tarvin::testing
