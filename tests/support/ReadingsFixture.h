/*
 * Builds readings in memory for tests, either as a whole LoggerState filled from rows the caller
 * chose, or as bare rows of random values with a few that are not finite.
 */
#pragma once
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {

// A state holding the given rows, one minute apart from 2024-01-01 12:00,
// with every channel shown and its unit texts set.
inline std::unique_ptr<LoggerState> StateWithReadings(const std::vector<std::uint8_t>& kinds,
                                                      const std::vector<std::vector<float>>& rows) {
  auto state = std::make_unique<LoggerState>();
  state->ChannelCount = static_cast<std::uint32_t>(kinds.size());
  for (std::size_t c = 0; c < kinds.size(); ++c) {
    state->ChannelKinds[c] = kinds[c];
    state->ChannelShown[c] = 1;
    state->Decimals[c] = 1;
    SetChannelUnits(*state, kinds[c], c);
  }
  state->ReadingCount = static_cast<std::int32_t>(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t c = 0; c < rows[i].size(); ++c) state->ReadingValues[i][c] = rows[i][c];
    char text[16];
    // The hour runs from 12 to 23 and then starts again on the same date, so stamps repeat from
    // row 720 on: row 75 gives 20240101131500, and row 720 gives 20240101120000 like row 0. The 14
    // digits and the closing zero fit in the 16 bytes.
    std::snprintf(text, sizeof text, "20240101%02zu%02zu00", 12 + i / 60 % 12, i % 60);
    for (std::size_t k = 0; k < TimeStampLength; ++k) state->ReadingTimes[i][k] = text[k];
  }
  state->TotalReadingCount = state->ReadingCount + 1;
  state->ShowDewPoint = 1;
  state->ShowTHCombined = 1;
  return state;
}

// Noise with, now and then, a value that is not finite.
inline std::vector<ReadingRow> NoisyRows(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-40.0f, 85.0f);
  std::vector<ReadingRow> rows(count);
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t c = 0; c < MaxChannels; ++c) rows[i][c] = value(random);
  }
  // Overwriting after the draws leaves the other cells as the seed made them. The odd step makes
  // the two values alternate: row 37 gets minus infinity, row 248 NaN. With 37 rows or fewer,
  // every value stays finite.
  for (std::size_t i = 37; i < count; i += 211) {
    rows[i][i % MaxChannels] = i % 2 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                          : -std::numeric_limits<float>::infinity();
  }
  return rows;
}

}  // namespace tarvin
