/*
 * Loads a record file into a fresh LoggerState and describes it. InfoJson builds one document from
 * the state and the layout found while loading. The JSON output is that document, and the text
 * output takes most values from it but formats the statistics from the state, to limit their
 * decimals.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/FileCommands.h"
#include "cli/StampJson.h"
#include "core/records/RecordMetadataJson.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"

namespace tarvin::cli {
namespace {

struct InfoOptions {
  std::string file;
  bool json = false;
};

// The logger name ends at its first zero byte or 0xFF (an unset character).
std::string LoggerNameText(const LoggerState& state) {
  // Without a 0xFF, find returns npos and substr keeps the whole name. "LAB1" followed by 0xFF
  // bytes gives "LAB1".
  const std::string_view name(state.LoggerName.data(), state.LoggerName.size());
  return ShownText(name.substr(0, name.find('\xFF')));
}

// The index is not checked here, so the caller must keep it below MaxChannels. The statistics go
// out unrounded, unlike in the text form.
nlohmann::ordered_json ChannelJson(const LoggerState& state, std::size_t c) {
  const GraphStatistics& stats = state.Statistics;
  return {{"kind", state.ChannelKinds[c]},
          {"unit", ShownText(state.UnitText[c])},
          {"label", ShownText(state.UnitLabel[c])},
          {"decimals", state.Decimals[c]},
          {"name", ShownText(state.ChannelNames[c])},
          {"shown", state.ChannelShown[c] != 0},
          {"maximum", stats.maximum[c]},
          {"minimum", stats.minimum[c]},
          {"average", stats.average[c]}};
}

// The device type is null for a file in the earlier layout. Metadata is parsed again so that it
// nests as an object instead of appearing as one quoted string, and is null when the file has
// none.
nlohmann::ordered_json InfoJson(const LoggerState& state, const std::string& path, RecordLayout layout) {
  const bool current = layout == RecordLayout::Current;
  nlohmann::ordered_json channels = nlohmann::ordered_json::array();
  // The cap keeps the index inside the per-channel arrays even if the file states more channels.
  // The channel_count field still shows the stated number.
  for (std::size_t c = 0; c < std::min<std::size_t>(state.ChannelCount, MaxChannels); ++c) {
    channels.push_back(ChannelJson(state, c));
  }
  return {{"path", path},
          {"layout", current ? "current" : "earlier"},
          {"name", LoggerNameText(state)},
          {"serial", ShownText({state.SerialNumber.data(), state.SerialNumber.size()})},
          {"firmware", ShownText({state.FirmwareText.data(), state.FirmwareText.size()})},
          {"device_type", current ? nlohmann::ordered_json(state.DeviceTypeCode) : nlohmann::ordered_json(nullptr)},
          {"channel_count", state.ChannelCount},
          {"reading_count", state.ReadingCount},
          {"display_mode", state.Statistics.displayMode},
          {"conversion_allowed", state.ConversionAllowed == 1},
          {"first", StampOrNull(state, 0)},
          {"last", StampOrNull(state, state.ReadingCount - 1)},
          {"channels", channels},
          {"metadata", state.FileMetadata ? nlohmann::ordered_json::parse(MetadataToJson(*state.FileMetadata))
                                          : nlohmann::ordered_json(nullptr)}};
}

// A statistic with the decimals the graph header uses.
std::string StatisticText(float value, std::int32_t decimals) {
  // Only 2 and 3 are taken as they are, and everything else becomes 1. So 21.456 prints as "21.46"
  // with 2 decimals, but as "21.5" with 0, 1 or 4.
  const int digits = decimals == 3 || decimals == 2 ? decimals : 1;
  // Large enough for any float: the greatest has 39 digits before the point, and sign, point,
  // three decimals and the final zero bring that to 45.
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(value));
  return text;
}

// Texts lose their JSON quotes. Other values keep their JSON form, so a missing device type prints
// as null.
std::string ValueText(const nlohmann::ordered_json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

void PrintInfoText(const LoggerState& state, const nlohmann::ordered_json& info) {
  // Each key must exist in InfoJson's result, because reading a missing key from a const JSON
  // object is undefined.
  for (const char* key : {"path", "layout", "name", "serial", "firmware", "device_type", "channel_count",
                          "reading_count", "display_mode", "conversion_allowed", "first", "last"}) {
    std::cout << key << ": " << ValueText(info[key]) << '\n';
  }
  std::cout << "metadata: " << ValueText(info["metadata"]) << '\n';
  // Channel c of the document is also channel c of the state, since InfoJson adds them in order
  // from 0. That is why the statistics can be taken from the state with the same index.
  for (std::size_t c = 0; c < info["channels"].size(); ++c) {
    const nlohmann::ordered_json& ch = info["channels"][c];
    std::cout << "channel " << c + 1 << ": kind " << ch["kind"] << ", unit \"" << ValueText(ch["unit"])
              << "\", label \"" << ValueText(ch["label"]) << "\", decimals " << ch["decimals"] << ", name \""
              << ValueText(ch["name"]) << "\", " << (ch["shown"].get<bool>() ? "shown" : "hidden")
              << ", maximum " << StatisticText(state.Statistics.maximum[c], state.Decimals[c]) << ", minimum "
              << StatisticText(state.Statistics.minimum[c], state.Decimals[c]) << ", average "
              << StatisticText(state.Statistics.average[c], state.Decimals[c]) << '\n';
  }
}

}  // namespace

void AddInfoCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<InfoOptions>();
  CLI::App* info = app.add_subcommand("info", "Show a record file's logger, channels, readings and statistics");
  info->add_option("FILE", options->file, "Record file (.trvd)")->required();
  info->add_flag("--json", options->json, "Print JSON");
  // Runs during parsing, so it copies the shared options but only refers to common, which must
  // still exist then.
  info->callback([options, &common] {
    const auto state = MakeCliState(common);
    const std::optional<RecordLayout> layout = LoadRecordFile(*state, options->file);
    // Without a layout nothing was loaded, so nothing is printed.
    if (!layout) return;
    const nlohmann::ordered_json json = InfoJson(*state, options->file, *layout);
    if (options->json) {
      // Invalid UTF-8 is replaced instead of making dump throw.
      std::cout << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    } else {
      PrintInfoText(*state, json);
    }
  });
}

}  // namespace tarvin::cli
