// Alarm limits on the graph: dashed lines in the channel's colour and the
// readings outside them shaded, on each layout.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>

#include "core/state/ChannelKind.h"
#include "core/view/OutsideRuns.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "render/GraphRenderer.h"
#include "render/GraphStyle.h"
#include "support/ReadingsFixture.h"

namespace tarvin::render {
namespace {

constexpr int Readings = 600;
constexpr ChannelLimits Band{14.0, 26.0};

// Channel 1 swings 20 +- 9 twice over the readings, so it leaves 14..26 four times.
std::unique_ptr<LoggerState> Swinging(const std::vector<std::uint8_t>& kinds, bool combined) {
  std::vector<std::vector<float>> rows(Readings, std::vector<float>(kinds.size(), 50.0f));
  for (int i = 0; i < Readings; ++i) rows[static_cast<std::size_t>(i)][0] = static_cast<float>(20.0 + 9.0 * std::sin(i * 4.0 * M_PI / Readings));
  auto state = StateWithReadings(kinds, rows);
  state->ShowTHCombined = combined ? 1 : 0;
  RecomputeGraphStatistics(*state);
  return state;
}

QImage Draw(const LoggerState& state, const GraphOptions& options, DrawnGraph* drawn = nullptr) {
  QImage image(1000, 700, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  DrawGraph(painter, state, GraphArea{0, 0, 1000, 700}, drawn, options);
  return image;
}

struct Marks {
  std::vector<int> limitRows;  // rows changed along much of the plot where it is not shaded
  int shadedRuns = 0;          // runs of columns where most of the plot's rows changed
  double shadedShare = 0.0;    // share of the plot's columns shaded
  bool linesInChannelColour = true;  // the channel's colour laid over the plot
};

bool Close(QRgb pixel, const QColor& expected) {
  return std::abs(qRed(pixel) - expected.red()) <= 2 && std::abs(qGreen(pixel) - expected.green()) <= 2 &&
         std::abs(qBlue(pixel) - expected.blue()) <= 2;
}

Marks FindMarks(const QImage& plain, const QImage& marked, const PlotRect& plot) {
  Marks marks;
  std::vector<int> clearColumns;
  bool inside = false;
  for (int x = plot.left; x < plot.right; ++x) {
    int changed = 0;
    for (int y = plot.top; y <= plot.bottom; ++y) changed += plain.pixel(x, y) != marked.pixel(x, y);
    const bool shaded = changed * 2 > plot.Height();
    if (shaded && !inside) ++marks.shadedRuns;
    if (!shaded) clearColumns.push_back(x);
    inside = shaded;
  }
  marks.shadedShare = 1.0 - static_cast<double>(clearColumns.size()) / plot.Width();
  // The lines, looked for where nothing is shaded.
  const auto clear = static_cast<int>(clearColumns.size());
  for (int y = plot.top; y <= plot.bottom; ++y) {
    int changed = 0;
    int coloured = 0;
    for (const int x : clearColumns) {
      changed += plain.pixel(x, y) != marked.pixel(x, y);
      coloured += Close(marked.pixel(x, y), Over(ChannelColor(0), QColor(plain.pixel(x, y))));
    }
    if (changed * 3 > clear) {
      marks.limitRows.push_back(y);
      marks.linesInChannelColour = marks.linesInChannelColour && coloured * 2 > clear;
    }
  }
  return marks;
}

TEST(LimitMarks, EachLayoutDrawsTheLimitsAndShadesTheExcursionsOfItsChannel) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> kinds;
    bool combined;
    int expectedMode;
  } layouts[] = {
      {"common axis", {KindTemperature, KindTemperature}, false, CommonAxis},
      {"bands", {KindTemperature, KindHumidity, 2}, false, SplitBands},
      {"combined", {KindTemperature, KindHumidity, KindDewPoint}, true, ThCombined},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.name);
    auto state = Swinging(layout.kinds, layout.combined);
    ASSERT_EQ(state->Statistics.displayMode, layout.expectedMode);
    GraphOptions options;
    options.limits[0] = Band;
    DrawnGraph drawn;
    const QImage plain = Draw(*state, {});
    const QImage marked = Draw(*state, options, &drawn);
    // The band of channel 1 is the first; the other plots share channel 1's.
    const Marks marks = FindMarks(plain, marked, drawn.hits.plots.front());

    ASSERT_EQ(marks.limitRows.size(), 2u);
    EXPECT_TRUE(marks.linesInChannelColour);
    EXPECT_LE(marks.limitRows.back() - marks.limitRows.front(), drawn.hits.plots.front().Height());
    const std::vector<OutsideRun> runs = FindOutsideRuns(*state, 0, Band);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(marks.shadedRuns, 4);
    double outside = 0;
    for (const OutsideRun& run : runs) outside += run.endIndex - run.startIndex;
    EXPECT_NEAR(marks.shadedShare, outside / (Readings - 1), 0.03);
  }
}

TEST(LimitMarks, LimitsOffTheScaleWidenTheAxisAndHiddenChannelsLeaveTheGraphAsItWas) {
  auto state = Swinging({KindTemperature, KindTemperature}, false);
  GraphOptions farAway;
  farAway.limits[1] = ChannelLimits{-500.0, 500.0};  // channel 2 never leaves them
  DrawnGraph drawn;
  Draw(*state, farAway, &drawn);
  QStringList labels;
  for (const DrawnText& text : drawn.texts) labels << text.text;
  EXPECT_TRUE(labels.contains(QStringLiteral("500")) && labels.contains(QStringLiteral("-500")))
      << labels.join(' ').toStdString();

  GraphOptions hidden;
  hidden.limits[0] = Band;
  state->ChannelShown[0] = 0;
  RecomputeGraphStatistics(*state);
  EXPECT_TRUE(Draw(*state, {}) == Draw(*state, hidden));
}

}  // namespace
}  // namespace tarvin::render
