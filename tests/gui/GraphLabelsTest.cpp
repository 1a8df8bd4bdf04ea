// The texts of the graph: none drawn over another or past the edge at any
// usual size, and the time axis labelled at round clock times.
#include <QPainter>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "core/view/RoundClockTicks.h"
#include "render/GraphImage.h"
#include "render/GraphRenderer.h"
#include "render/GraphStyle.h"
#include "render/TimeAxisLabels.h"
#include "render/TimeScale.h"

using namespace tarvin;
using namespace tarvin::render;

namespace {

// Overlaps of less than half a pixel come from rounding in the text layout.
bool Overlap(const QRectF& a, const QRectF& b) { return a.adjusted(0.5, 0.5, -0.5, -0.5).intersects(b); }

// Gives a failure message the quoted text and its box, so a failed row shows where the text lay,
// such as "12:35:00" at 100,380 48x12.
QString Describe(const DrawnText& t) {
  return QStringLiteral("\"%1\" at %2,%3 %4x%5")
      .arg(t.text)
      .arg(t.box.x())
      .arg(t.box.y())
      .arg(t.box.width())
      .arg(t.box.height());
}

// Both constants count seconds, the unit that RoundClockStep, RoundClockTicks and the span of
// TimeToX::ByTime take in these tests.
constexpr std::int64_t Minute = 60;
constexpr std::int64_t Day = 86400;

}  // namespace

// Two ways of checking are used: most directly, the text boxes that the renderer records in
// DrawnGraph are compared with one another and with the plot, and where a box cannot tell enough,
// pixels of the drawn image are read. Two tests call the tick and label functions without drawing
// a graph.
class GraphLabelsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs this slot with the next one by its _data suffix: it runs first and fills the
  // table, then the test runs once for each row.
  void NoTextOverlapsAnotherOrLeavesTheImage_data();
  void NoTextOverlapsAnotherOrLeavesTheImage();
  void RoundClockStepsForAFewSpans();
  void RoundClockLabelsFitAndDateEachNewDay();
  void EightChannelLegendNamesUnnamedChannelsAsTheHeaderDoes();
  void VerticalGridLinesRunThroughTheLabelledTimes();
  void PrintedTimeLabelsKeepClearOfTheTicksAndOfTheDates();
  void TimeLabelsStayReadableInASmallWindow();
};

// Builds 48 rows: four sizes times six channel layouts times the two kinds of time labels.
void GraphLabelsTest::NoTextOverlapsAnotherOrLeavesTheImage_data() {
  QTest::addColumn<QList<int>>("kinds");
  QTest::addColumn<bool>("combined");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<bool>("equal");
  // Channels of one kind share a plot, and channels of different kinds get a band each. The last
  // layout is drawn as one combined plot, so the three names tell which way the renderer has to
  // place its texts.
  const std::pair<const char*, QList<int>> layouts[] = {
      {"common 1", {0}},
      {"common 3", {0, 0, 0}},
      {"common 8", {0, 0, 0, 0, 0, 0, 0, 0}},
      {"bands 3", {0, 1, 2}},
      {"bands 8", {0, 1, 2, 3, 4, 10, 11, 13}},
      {"combined 3", {0, 1, 7}},
  };
  for (const QSize size : {QSize(320, 200), QSize(700, 400), QSize(1024, 640), QSize(1920, 1080)}) {
    for (const auto& [name, kinds] : layouts) {
      for (bool equal : {false, true}) {
        // The row name carries every parameter, for example "bands 3 700x400 equal divisions", so
        // a failing case can be run alone by its name.
        const QString row = QStringLiteral("%1 %2x%3%4")
                                .arg(QString::fromLatin1(name))
                                .arg(size.width())
                                .arg(size.height())
                                .arg(equal ? QStringLiteral(" equal divisions") : QString());
        // The combined flag is worked out from the kinds: {0, 1, 7} gives true, {0, 1, 2} gives
        // false. The size is tested first because {0} has no third element to look at.
        QTest::newRow(qPrintable(row)) << kinds << (kinds.size() == 3 && kinds[2] == 7) << size << equal;
      }
    }
  }
}

// Draws three days of readings, 3 * 1440 = 4320 at one a minute, and checks the recorded boxes.
// Half a pixel is taken off each side before the edge test, the same allowance that Overlap makes.
void GraphLabelsTest::NoTextOverlapsAnotherOrLeavesTheImage() {
  QFETCH(QList<int>, kinds);
  QFETCH(bool, combined);
  QFETCH(QSize, size);
  QFETCH(bool, equal);
  auto state = test::MakeReadings(std::vector<std::uint8_t>(kinds.begin(), kinds.end()), 3 * 1440, combined);
  DrawnGraph drawn;
  GraphOptions options;
  options.equalTimeLabels = equal;
  RenderGraphImage(*state, size, &drawn, options);
  const QRectF image(0, 0, size.width(), size.height());
  for (std::size_t i = 0; i < drawn.texts.size(); ++i) {
    const DrawnText& a = drawn.texts[i];
    QVERIFY2(image.contains(a.box.adjusted(0.5, 0.5, -0.5, -0.5)), qPrintable(Describe(a) + " leaves the image"));
    // Starting at i + 1 compares each pair once and never a text with itself.
    for (std::size_t j = i + 1; j < drawn.texts.size(); ++j) {
      QVERIFY2(!Overlap(a.box, drawn.texts[j].box), qPrintable(Describe(a) + " overlaps " + Describe(drawn.texts[j])));
    }
  }
  // The 320 and 700 pixel rows end here: at those sizes the test does not ask for a number of
  // labels, just that the drawn ones fit.
  if (size.width() < 1024) return;
  // At ordinary sizes the time axis keeps its labels and its date row.
  int dates = 0;
  int times = 0;
  for (const DrawnText& t : drawn.texts) {
    if (QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(t.text).hasMatch()) ++dates;
    if (QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(t.text).hasMatch()) ++times;
  }
  // Counts the time axes to expect. "bands 8" has eight different kinds, so 8 plots with at least
  // 24 times and 8 dates; "common 8" and "combined 3" have one plot, so 3 times and 1 date are
  // enough.
  const int plots = combined || kinds.size() == 1 || std::all_of(kinds.begin(), kinds.end(), [&](int k) { return k == kinds[0]; })
                        ? 1
                        : static_cast<int>(kinds.size());
  QVERIFY2(times >= 3 * plots, qPrintable(QString::number(times)));
  QVERIFY2(dates >= plots, qPrintable(QString::number(dates)));
}

// RoundClockStep takes a least distance in seconds and goes up to the next round one: 7000 becomes
// 7200, which is two hours, 21000 becomes 21600, and 3.3 days become 7. Fractions of a second end
// at the smallest step, 1.
void GraphLabelsTest::RoundClockStepsForAFewSpans() {
  QCOMPARE(RoundClockStep(0.2), std::int64_t{1});
  QCOMPARE(RoundClockStep(50.0), Minute);
  QCOMPARE(RoundClockStep(7000.0), 2 * 3600);
  QCOMPARE(RoundClockStep(21000.0), 6 * 3600);
  QCOMPARE(RoundClockStep(3.3 * Day), 7 * Day);
  QCOMPARE(RoundClockStep(9.0 * Day), 14 * Day);
  // Far more seconds than a 64-bit integer can hold. The step must still come out positive,
  // because a caller advances by it.
  QVERIFY(RoundClockStep(1e300) > 0);
  // Ten minutes from 12:34:56, a label every minute.
  const std::int64_t start = 12 * 3600 + 34 * Minute + 56;
  // The range ends at 12:44:56. The first whole minute inside it is 12:35:00 and the last
  // 12:44:00, which makes ten ticks; neither end is a tick itself.
  const std::vector<std::int64_t> ticks = RoundClockTicks(start, start + 10 * Minute, Minute);
  QCOMPARE(ticks.size(), std::size_t{10});
  QCOMPARE(SecondsTime(ticks.front()), QStringLiteral("12:35:00"));
  QCOMPARE(SecondsTime(ticks.back()), QStringLiteral("12:44:00"));
  // An end before the start and a step of zero both give an empty list instead of a loop that
  // cannot finish.
  QVERIFY(RoundClockTicks(10, 5, 1).empty());
  QVERIFY(RoundClockTicks(0, 1, 0).empty());
}

// Calls the label function directly for four spans on an axis 1000 units wide and checks spacing,
// roundness and the date row, without drawing anything.
void GraphLabelsTest::RoundClockLabelsFitAndDateEachNewDay() {
  const QFont font = GraphFont(20);
  const double width = 1000;
  // 2024-03-05 08:00:00 on the stamp scale.
  TimeStamp stamp{};
  const char* text = "20240305080000";
  // Copies TimeStampLength characters, so the text must not be shorter than a stamp.
  std::copy(text, text + TimeStampLength, stamp.begin());
  const std::int64_t start = StampSeconds(stamp);
  for (const std::int64_t span : {10 * Minute, Day, 3 * Day, 40 * Day}) {
    const std::vector<TimeLabel> labels = RoundClockLabels(TimeToX::ByTime(start, span, 0, width), width, font);
    QVERIFY2(labels.size() >= 3, qPrintable(QString::number(span)));
    const QFontMetricsF metrics(font);
    QString day;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const TimeLabel& label = labels[i];
      QVERIFY(label.x >= 0 && label.x <= width);
      if (i > 0) {
        const double gap = label.x - labels[i - 1].x;
        // The gap has to exceed the width of a date, the wider of the two rows, so that dates
        // under neighbouring labels cannot run together.
        QVERIFY2(gap > metrics.horizontalAdvance(QStringLiteral("0000-00-00")), qPrintable(label.time));
      }
      // A round time: whole minutes for ten minutes, whole hours for a day, midnight for weeks.
      if (span == 10 * Minute) QVERIFY(label.time.endsWith(QStringLiteral(":00")));
      if (span == Day) QVERIFY2(label.time.endsWith(QStringLiteral(":00:00")), qPrintable(label.time));
      // This looser ending holds for both long spans; the next line asks for midnight exactly at
      // 40 days.
      if (span >= 3 * Day) QVERIFY2(label.time.endsWith(QStringLiteral("00:00")), qPrintable(label.time));
      if (span == 40 * Day) QCOMPARE(label.time, QStringLiteral("00:00:00"));
      // The date row shows under each label that starts a new day, and only there.
      const std::int64_t seconds = start + static_cast<std::int64_t>(std::llround(label.x / width * span));
      // Turns the position back into a time: x 500 of 1000 over one day is 43200 seconds after
      // 08:00:00, hence 20:00:00 of the same day.
      const QString date = SecondsDate(seconds);
      // The day starts out empty, so the first label must carry a date too.
      QCOMPARE(!label.date.isEmpty(), date != day);
      if (!label.date.isEmpty()) QCOMPARE(label.date, date);
      day = date;
    }
    // The start is itself a whole minute, so the first label must stand right on it and not one
    // step later.
    if (span == 10 * Minute) QCOMPARE(labels.front().time, QStringLiteral("08:00:00"));
  }
}

// Clears the stored names, so the expected "Sensor 8" has to come from the fallback naming.
void GraphLabelsTest::EightChannelLegendNamesUnnamedChannelsAsTheHeaderDoes() {
  auto state = test::MakeReadings(std::vector<std::uint8_t>(8, 0), 200);
  for (std::string& name : state->ChannelNames) name.clear();
  DrawnGraph drawn;
  const QImage image = RenderGraphImage(*state, QSize(1600, 1000), &drawn);
  int legend = 0;
  for (const DrawnText& t : drawn.texts) {
    // The limit is 1600 - 80 - 1 = 1519: a text starting right of it lies in the legend strip, the
    // right twentieth of the image. The same name further left is not counted.
    if (t.text == QStringLiteral("Sensor 8") && t.box.left() > 1600 - 1600 / 20.0 - 1) ++legend;
    // The third channel's box is black: its name is written in white.
    if (t.text == QStringLiteral("Sensor 3") && t.box.left() > 1600 - 1600 / 20.0 - 1) {
      int lightest = 0;
      // The box is rounded outwards to whole pixels and then cut to the image, so that no pixel
      // outside it is read.
      const QRect box = t.box.toAlignedRect().intersected(image.rect());
      for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) lightest = std::max(lightest, qGray(image.pixel(x, y)));
      }
      QVERIFY2(lightest > 200, qPrintable(QString::number(lightest)));
    }
  }
  QCOMPARE(legend, 1);
}

// Finds the grid line under each time label by its darkness, once with both channels in a common
// plot and once with bands.
void GraphLabelsTest::VerticalGridLinesRunThroughTheLabelledTimes() {
  for (const QList<int>& kinds : {QList<int>{0, 0}, QList<int>{0, 1}}) {
    auto state = test::MakeReadings(std::vector<std::uint8_t>(kinds.begin(), kinds.end()), 3 * 1440);
    DrawnGraph drawn;
    const QImage image = RenderGraphImage(*state, QSize(1000, 700), &drawn);
    const PlotRect plot = drawn.hits.plots.front();
    // One pixel row just inside the top of the first plot is enough, since a vertical line crosses
    // it.
    const int y = plot.top + 5;
    const auto gray = [&](int x) { return qGray(image.pixel(x, y)); };
    int labelled = 0;
    for (const DrawnText& t : drawn.texts) {
      if (!QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(t.text).hasMatch()) continue;
      // A label is centred on its time, so the middle of its box gives the column of the line.
      const int x = static_cast<int>(std::floor(t.box.center().x()));
      // Leaves out labels within 10 pixels of the plot's sides, where the comparison columns could
      // meet the frame, and times written above the plot's lower edge.
      if (x < plot.left + 10 || x > plot.right - 10 || t.box.top() < plot.bottom) continue;
      // A line one pixel wide at the label, darker than the stripe beside it.
      const int darkest = std::min({gray(x - 1), gray(x), gray(x + 1)});
      // The line may be rounded to a neighbouring column, so the darkest of three counts. It must
      // be more than 8 gray levels darker than the columns four pixels to either side.
      QVERIFY2(darkest < gray(x - 4) - 8 && darkest < gray(x + 4) - 8, qPrintable(t.text));
      ++labelled;
    }
    // Without this count the test would pass when no label was found.
    QVERIFY(labelled >= 3);
  }
}

void GraphLabelsTest::PrintedTimeLabelsKeepClearOfTheTicksAndOfTheDates() {
  // As the PDF's graph page draws it: a 1024 x 768 window at three times the resolution.
  constexpr double Scale = 3.0;
  auto state = test::MakeReadings({0, 0}, 1440);
  // The image is not filled first, because the test looks at the recorded boxes and reads no
  // pixel.
  QImage image(QSize(1024 * 3, 768 * 3), QImage::Format_RGB32);
  QPainter painter(&image);
  DrawnGraph drawn;
  DrawGraph(painter, *state, GraphArea{0, 0, 1024 * Scale, 768 * Scale, Scale, Scale}, &drawn, {});
  const PlotRect plot = drawn.hits.plots.front();
  const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
  const QRegularExpression date(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
  int checked = 0;
  for (const DrawnText& t : drawn.texts) {
    // At scale 3 the long tick ends 27 pixels below the plot, so a label has to start more than 30
    // pixels below it. Times further up are passed over.
    if (!time.match(t.text).hasMatch() || t.box.top() < plot.bottom) continue;
    // Below the end of the long tick by more than a printed pixel.
    QVERIFY2(t.box.top() - (plot.bottom + 9 * Scale) > Scale, qPrintable(Describe(t)));
    for (const DrawnText& d : drawn.texts) {
      // Pairs a time with the date under it: their centres may differ by up to 60 image pixels,
      // which is 20 before scaling.
      if (!date.match(d.text).hasMatch() || std::abs(d.box.center().x() - t.box.center().x()) > 20 * Scale) continue;
      QVERIFY2(d.box.top() - t.box.bottom() > Scale, qPrintable(Describe(t) + " above " + Describe(d)));
      ++checked;
    }
  }
  // Fails if no time had a date below it, since the inner check would then never have run.
  QVERIFY(checked >= 1);
}

void GraphLabelsTest::TimeLabelsStayReadableInASmallWindow() {
  // The graph beside the file list in a 1024 x 600 window.
  for (const QList<int>& kinds : {QList<int>{0, 0, 0, 0, 0, 0, 0, 0}, QList<int>{0, 1}, QList<int>{0, 1, 7}}) {
    auto state = test::MakeReadings(std::vector<std::uint8_t>(kinds.begin(), kinds.end()), 1440, kinds.size() == 3);
    DrawnGraph drawn;
    RenderGraphImage(*state, QSize(720, 460), &drawn);
    int times = 0;
    for (const DrawnText& t : drawn.texts) {
      if (!QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(t.text).hasMatch()) continue;
      // Under 7 pixels the digits count as unreadable, so the renderer has to drop labels rather
      // than shrink them further.
      QVERIFY2(t.box.height() >= 7.0, qPrintable(Describe(t)));
      ++times;
    }
    QVERIFY(times >= 3);
  }
}

// The macro supplies main with an application object. The moc file is included below it because a
// class with Q_OBJECT that is declared in a .cpp needs its generated code in the same unit.
QTEST_MAIN(GraphLabelsTest)
#include "GraphLabelsTest.moc"
