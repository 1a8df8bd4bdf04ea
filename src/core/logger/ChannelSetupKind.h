#pragma once

namespace tarvin {

struct LoggerState;

// Which channel setup a logger's inputs take from the program.
enum class ChannelSetupKind {
  None,
  UniversalInputs,  // the four-input universal logger
  BirchChannels,    // Birch: two current inputs and a count/rate input
};

ChannelSetupKind ChannelSetupOf(const LoggerState& state);

}  // namespace tarvin
