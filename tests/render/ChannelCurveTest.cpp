// Curves drawn a block of readings at a time must be the curves drawn
// through every reading, pixel for pixel.
#include "render/ChannelCurve.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "core/view/ZoomToReadings.h"
#include "render/GraphRenderer.h"
#include "support/ReadingsFixture.h"

namespace tarvin::render {
namespace {

// Readings a minute apart over about three weeks: slow waves, fast noise, a
// spike, and a few values that are not finite, which break the line.
std::unique_ptr<LoggerState> Logger(const std::vector<std::uint8_t>& kinds, bool combined, int count) {
  std::vector<std::vector<float>> rows(static_cast<std::size_t>(count), std::vector<float>(kinds.size()));
  for (int i = 0; i < count; ++i) {
    for (std::size_t c = 0; c < kinds.size(); ++c) {
      rows[static_cast<std::size_t>(i)][c] = static_cast<float>(
          20.0 + 4.0 * static_cast<double>(c) + 9.0 * std::sin(i / 2100.0 + static_cast<double>(c)) +
          2.5 * std::sin(i * 0.83 + static_cast<double>(c)) * std::cos(i * 0.011));
    }
  }
  rows[static_cast<std::size_t>(count / 3)][0] = 70.0f;
  for (int i = count / 7; i < count; i += count / 5) {
    rows[static_cast<std::size_t>(i)][1] = std::numeric_limits<float>::quiet_NaN();
  }
  auto state = StateWithReadings(kinds, rows);
  state->ShowTHCombined = combined ? 1 : 0;
  // Stamps in time order over the days, for the bands' time scale.
  for (int i = 0; i < count; ++i) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "202403%02d%02d%02d00", i / 1440 + 1, i / 60 % 24, i % 60);
    std::copy(stamp, stamp + TimeStampLength, state->ReadingTimes[static_cast<std::size_t>(i)].begin());
  }
  RecomputeGraphStatistics(*state);
  return state;
}

QImage Draw(const LoggerState& state, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  DrawGraph(painter, state, GraphArea{0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())});
  return image;
}

struct LayoutCase {
  const char* name;
  std::vector<std::uint8_t> kinds;
  bool combined;
};

TEST(ChannelCurve, BlocksOfTheEnvelopeDrawTheSamePixelsAsEveryReading) {
  const LayoutCase layouts[] = {
      {"common axis", std::vector<std::uint8_t>(8, KindTemperature), false},
      {"bands", {KindTemperature, KindHumidity, 2, 3}, false},
      {"combined", {KindTemperature, KindHumidity, KindDewPoint}, true},
  };
  for (const LayoutCase& layout : layouts) {
    for (const bool zoomed : {false, true}) {
      auto state = Logger(layout.kinds, layout.combined, 30011);
      if (zoomed) ZoomToReadings(*state, 30011 * 45 / 100, 30011 * 55 / 100);
      for (const QSize size : {QSize(1920, 1080), QSize(700, 420)}) {
        SCOPED_TRACE(std::string(layout.name) + (zoomed ? ", zoomed, " : ", whole, ") +
                     std::to_string(size.width()));
        ASSERT_EQ(state->Envelope.Count(), static_cast<std::size_t>(state->ReadingCount));
        const QImage byBlocks = Draw(*state, size);
        state->Envelope.Truncate(0);
        const QImage byReadings = Draw(*state, size);
        RecomputeGraphStatistics(*state);
        EXPECT_TRUE(byBlocks == byReadings);
      }
    }
  }
}

// Time stamps out of order: the bands place readings by time, so a block's
// readings need not lie between its ends; the drawing still matches.
TEST(ChannelCurve, ReadingsOutOfTimeOrderDrawTheSamePixels) {
  auto state = Logger({KindTemperature, KindHumidity}, false, 9000);
  std::swap(state->ReadingTimes[4000], state->ReadingTimes[6000]);
  const QImage byBlocks = Draw(*state, QSize(900, 500));
  state->Envelope.Truncate(0);
  EXPECT_TRUE(byBlocks == Draw(*state, QSize(900, 500)));
}

}  // namespace
}  // namespace tarvin::render
