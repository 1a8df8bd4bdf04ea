// Another record file's curves over the graph, lined up on the time axis.
#include "render/OverlayCurves.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <map>

#include "core/state/ChannelKind.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "render/GraphRenderer.h"
#include "render/GraphStyle.h"
#include "support/ReadingsFixture.h"

namespace tarvin::render {
namespace {

// Channel c follows 8 * sin(i / 40 + c) about a level of offset + 20 + 5c, so the channels differ
// in both height and phase. With offset 3, channel 1 starts at 3 + 20 + 5 + 8 * sin(1), about
// 34.7. Two waves that differ only in offset run parallel, which keeps an overlay's curve apart
// from the one in view.
std::shared_ptr<LoggerState> Wave(const std::vector<std::uint8_t>& kinds, int n, float offset, bool combined = false) {
  std::vector<std::vector<float>> rows(static_cast<std::size_t>(n), std::vector<float>(kinds.size()));
  for (int i = 0; i < n; ++i) {
    for (std::size_t c = 0; c < kinds.size(); ++c) {
      rows[static_cast<std::size_t>(i)][c] = offset + 20.0f + 5.0f * c + 8.0f * std::sin(i / 40.0f + c);
    }
  }
  std::shared_ptr<LoggerState> state = StateWithReadings(kinds, rows);
  state->ShowTHCombined = combined ? 1 : 0;
  state->OpenFileTitle = "main.trvd";
  // Comes after the readings and the combined flag are in place, so the statistics belong to the
  // state that is returned.
  RecomputeGraphStatistics(*state);
  return state;
}

// Stamps a minute apart from 12:00 plus `firstMinute` (from -60).
void Restamp(LoggerState& state, int firstMinute) {
  // Counting from 11:00 keeps the minute from going negative down to firstMinute -60. The date is
  // fixed, so firstMinute + i must stay below 720 or the hour would pass 23. For firstMinute 200
  // the first stamp has minute 260, which is 11 + 4 hours and 20 minutes, or 15:20.
  for (int i = 0; i < state.ReadingCount; ++i) {
    const int minute = 60 + firstMinute + i;
    char text[32];
    std::snprintf(text, sizeof text, "20240101%02d%02d00", 11 + minute / 60, minute % 60);
    std::memcpy(state.ReadingTimes[static_cast<std::size_t>(i)].data(), text, TimeStampLength);
  }
  RecomputeGraphStatistics(state);  // as every change of the readings is followed
}

// Each call starts from a black image of its own, so two drawings of the same state and size can
// be compared pixel by pixel, and any difference comes from the options.
QImage Draw(const LoggerState& state, const GraphOptions& options, DrawnGraph* drawn = nullptr,
           QSize size = {1000, 700}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  DrawGraph(painter, state, GraphArea{0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())},
            drawn, options);
  return image;
}

TEST(OverlayCurves, ReadingsArePlacedByTimeBetweenTheReadingsInView) {
  auto inView = Wave({KindTemperature}, 4, 0);  // 12:00, 12:01, 12:02, 12:03
  // The spacing is uneven on purpose: a placement by index or by a constant step would miss these
  // x values.
  const ReadingXs xs = ReadingXs::Listed({10, 20, 40, 80});
  auto overlay = Wave({KindTemperature}, 6, 0);
  const struct {
    int stamp;  // minutes after 11:59
    double x;   // NaN: not placed
  } cases[] = {{0, NAN}, {1, 10}, {2, 20}, {3, 40}, {4, 80}, {5, NAN}};
  // The overlay now runs from 11:59 to 12:04, one reading before the view and one after it. Those
  // two have no neighbours in view on both sides and must come back as NaN.
  Restamp(*overlay, -1);
  const ReadingXs placed = OverlayReadingX(*inView, xs, *overlay);
  ASSERT_EQ(placed.Size(), 6u);
  for (std::size_t i = 0; i < placed.Size(); ++i) {
    SCOPED_TRACE(cases[i].stamp);
    // NaN compares unequal even to itself, so the readings without a place need a check of their
    // own.
    if (std::isnan(cases[i].x)) {
      EXPECT_TRUE(std::isnan(placed[i]));
    } else {
      EXPECT_DOUBLE_EQ(placed[i], cases[i].x);
    }
  }
  // Half a minute in: half way between the readings around it.
  std::memcpy(overlay->ReadingTimes[0].data(), "20240101120230", TimeStampLength);
  RecomputeGraphStatistics(*overlay);
  // 12:02:30 lies halfway between 12:02 at x 40 and 12:03 at x 80, so 40 + 40 / 2 = 60.
  EXPECT_DOUBLE_EQ(OverlayReadingX(*inView, xs, *overlay)[0], 60);
  // Readings in view out of time order give no place to anything.
  std::swap(inView->ReadingTimes[1], inView->ReadingTimes[2]);
  // The stamps in view now read 12:00, 12:02, 12:01, 12:03, while the overlay's own stamps are
  // unchanged.
  RecomputeGraphStatistics(*inView);
  const ReadingXs unplaced = OverlayReadingX(*inView, xs, *overlay);
  for (std::size_t i = 0; i < unplaced.Size(); ++i) EXPECT_TRUE(std::isnan(unplaced[i]));
}

TEST(OverlayCurves, EachLayoutDrawsTheOverlayOnlyWhereItsTimesAreAndNamesTheFilesAboveThePlot) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> kinds;
    bool combined;
  } layouts[] = {
      {"common axis", {KindTemperature, KindTemperature}, false},
      {"bands", {KindTemperature, KindHumidity, 2}, false},
      {"combined", {KindTemperature, KindHumidity, KindDewPoint}, true},
  };
  // A large window and a narrow dock.
  const QSize sizes[] = {{1000, 700}, {420, 600}};
  for (const auto& layout : layouts) {
    for (const QSize size : sizes) {
      SCOPED_TRACE(std::string(layout.name) + " " + std::to_string(size.width()));
      auto inView = Wave(layout.kinds, 400, 0, layout.combined);
      // A file taken over the second half of the same time, a little warmer.
      auto later = Wave(layout.kinds, 400, 3, layout.combined);
      // The overlay runs from 15:20 to 21:59 and the view from 12:00 to 18:39, so its first
      // reading falls at 200 / 399, just past the middle of the plot.
      Restamp(*later, 200);
      DrawnGraph drawn;
      const QImage plain = Draw(*inView, {}, &drawn, size);
      GraphOptions options;
      options.overlays.push_back({later, QStringLiteral("later.trvd")});
      DrawnGraph overlaid;
      const QImage image = Draw(*inView, options, &overlaid, size);

      // The legend lies in the strip above the first plot; nothing else
      // changes outside the plots, nor where the overlay has no readings.
      const PlotRect first = drawn.hits.plots.front();
      int changedLeft = 0;
      int changedRight = 0;
      int changedOutside = 0;
      // Starting at the first plot's top leaves out the strip above it, where the added legend is
      // expected to change pixels.
      for (int y = first.top; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (plain.pixel(x, y) == image.pixel(x, y)) continue;
          // The plain drawing's plots judge both images, so an overlay that moved or resized a
          // plot would show up as changed pixels.
          const PlotRect* plot = drawn.hits.At(x, y);
          if (plot == nullptr) {
            ++changedOutside;
          } else if (x < plot->left + plot->Width() * 45 / 100) {
            // The border is at 45% although the overlay starts near 50%, which leaves room for the
            // stroke's width and smoothed edges.
            ++changedLeft;
          } else {
            ++changedRight;
          }
        }
      }
      EXPECT_EQ(changedLeft, 0);
      // Without a lower bound, an overlay that was never drawn would pass the checks on the left
      // part and the outside.
      EXPECT_GT(changedRight, 200);
      EXPECT_LT(changedOutside, 40) << "the overlay stays in its plots";
      QStringList names;
      for (const DrawnText& text : overlaid.texts) {
        if (!text.text.endsWith(QStringLiteral(".trvd"))) continue;
        names << text.text;
        EXPECT_LE(text.box.bottom(), first.top) << text.text.toStdString();
      }
      // Compares order and count too: the file in view comes first, and each name appears once.
      EXPECT_EQ(names, QStringList({QStringLiteral("main.trvd"), QStringLiteral("later.trvd")}));
    }
  }
}

TEST(OverlayCurves, AFileWithNoReadingInTheTimeInViewIsNotNamed) {
  auto inView = Wave({KindTemperature}, 100, 0);  // 12:00 .. 13:39
  auto within = Wave({KindTemperature}, 100, 2);
  Restamp(*within, 50);
  auto after = Wave({KindTemperature}, 100, 3);
  Restamp(*after, 200);
  EXPECT_TRUE(OverlayMeetsView(*inView, *within));
  EXPECT_FALSE(OverlayMeetsView(*inView, *after));
  GraphOptions options;
  options.overlays.push_back({after, QStringLiteral("after.trvd")});
  DrawnGraph drawn;
  Draw(*inView, options, &drawn);
  const auto names = [&drawn] {
    QStringList list;
    for (const DrawnText& text : drawn.texts) {
      if (text.text.endsWith(QStringLiteral(".trvd"))) list << text.text;
    }
    return list;
  };
  EXPECT_TRUE(names().isEmpty()) << "no legend for the file in view alone";
  options.overlays.push_back({within, QStringLiteral("within.trvd")});
  drawn = {};
  Draw(*inView, options, &drawn);
  EXPECT_EQ(names(), QStringList({QStringLiteral("main.trvd"), QStringLiteral("within.trvd")}));
}

// Whether any pixel of the row band left of `text` shows `color` over white.
bool StrokeBeside(const QImage& image, const QRectF& text, const QColor& color) {
  // The legend's strokes can be translucent, so the colour to look for is the one blended with the
  // white ground.
  const QColor expected = Over(color, Qt::white);
  for (int y = static_cast<int>(text.top()); y <= static_cast<int>(text.bottom()); ++y) {
    // Searches the 60 columns before the text, cut off at the image's left edge. The rows aren't
    // cut off, so the text box must lie within the image's height.
    for (int x = std::max(0, static_cast<int>(text.left()) - 60); x < static_cast<int>(text.left()); ++x) {
      const QRgb p = image.pixel(x, y);
      // A difference of up to 3 in each component allows for rounding in the blend.
      if (std::abs(qRed(p) - expected.red()) <= 3 && std::abs(qGreen(p) - expected.green()) <= 3 &&
          std::abs(qBlue(p) - expected.blue()) <= 3) {
        return true;
      }
    }
  }
  return false;
}

TEST(OverlayCurves, TheLegendShowsEachFileInItsShadeOfEveryChannelsColour) {
  auto inView = Wave({KindTemperature, KindTemperature, KindTemperature}, 400, 0);
  auto other = Wave({KindTemperature, KindTemperature, KindTemperature}, 400, 3);
  GraphOptions options;
  options.overlays.push_back({other, QStringLiteral("other.trvd")});
  DrawnGraph drawn;
  const QImage image = Draw(*inView, options, &drawn);
  // A text drawn more than once keeps only its last box.
  std::map<QString, QRectF> boxes;
  for (const DrawnText& text : drawn.texts) boxes[text.text] = text.box;
  // Must come before the lookups below, since operator[] would insert an empty box for a missing
  // name and the search would run in the wrong place.
  ASSERT_TRUE(boxes.count(QStringLiteral("main.trvd")) && boxes.count(QStringLiteral("other.trvd")));
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(StrokeBeside(image, boxes[QStringLiteral("main.trvd")], ChannelColor(c)));
    EXPECT_TRUE(StrokeBeside(image, boxes[QStringLiteral("other.trvd")], OverlayColor(c)));
  }
}

}  // namespace
}  // namespace tarvin::render
