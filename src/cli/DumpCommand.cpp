/*
 * Loads a record file into a fresh state and prints its readings, either as tab-separated rows of
 * data list cells or as JSON with the stored values. Both printers only read the state and write
 * one reading at a time, so the output is never held in memory as a whole.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/FileCommands.h"
#include "core/state/LoggerState.h"
#include "core/view/DataListCells.h"

namespace tarvin::cli {
namespace {

struct DumpOptions {
  std::string file;
  bool json = false;
};

// One line per reading, the data list's cells separated by tabs.
void PrintRows(const LoggerState& state) {
  std::string line;
  for (int row = 0; row < state.ReadingCount; ++row) {
    line.clear();
    for (const std::string& cell : DataListRow(state, row)) {
      if (!line.empty()) line += '\t';
      line += cell;
    }
    line += '\n';
    std::cout << line;
  }
}

// Streamed row by row: a full file is 140,000 readings.
void PrintJson(const LoggerState& state) {
  // Capped at MaxChannels, so a larger channel count in the state cannot lead past the end of a
  // reading's values.
  const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  std::cout << "{\"readings\":[";
  for (std::size_t i = 0; i < static_cast<std::size_t>(state.ReadingCount); ++i) {
    nlohmann::json values = nlohmann::json::array();
    for (std::size_t c = 0; c < channels; ++c) values.push_back(state.ReadingValues[i][c]);
    // The time is copied by its fixed length, so it needs no terminating zero.
    const nlohmann::json reading = {{"time", std::string(state.ReadingTimes[i].data(), TimeStampLength)},
                                    {"values", std::move(values)}};
    // The separator goes before each reading, so none trails the last, and a file without readings
    // still gives valid JSON with an empty array. The replace handler substitutes bytes that are
    // not UTF-8; the default would throw with half the output already written.
    std::cout << (i == 0 ? "\n" : ",\n") << reading.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  std::cout << "\n]}\n";
}

}  // namespace

void AddDumpCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<DumpOptions>();
  CLI::App* dump = app.add_subcommand("dump", "Print every reading of a record file");
  dump->add_option("FILE", options->file, "Record file (.trvd)")->required();
  dump->add_flag("--json", options->json, "Print JSON with the values exactly as stored");
  dump->callback([options, &common] {
    const auto state = MakeCliState(common);
    if (!LoadRecordFile(*state, options->file)) return;
    if (options->json) {
      PrintJson(*state);
    } else {
      PrintRows(*state);
    }
  });
}

}  // namespace tarvin::cli
