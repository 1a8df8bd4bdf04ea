#pragma once

namespace tarvin::render {

// The user's choices of how the graph is drawn, beyond the readings.
struct GraphOptions {
  // The time axis labelled at seven equal divisions of the span rather than
  // at round clock times.
  bool equalTimeLabels = false;
};

}  // namespace tarvin::render
