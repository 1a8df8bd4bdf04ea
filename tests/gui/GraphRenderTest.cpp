/*
 * Renders graphs into images and checks the pixels and the reported plot rectangles. The layout
 * test computes the expected rectangles with the same geometry functions and compares them with
 * what the renderer reports, then looks for axes and header at those places. Other tests cover the
 * ends of the range: no readings, a single one, and windows too small for the header. The last two
 * compare the per-column curve drawing with a plain polyline and check how a stored unit text is
 * decoded.
 */
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QtTest>
#include <cmath>

#include "GuiTestSupport.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "render/CurveSpans.h"
#include "render/GraphGeometry.h"
#include "render/GraphImage.h"
#include "render/GraphStyle.h"

using namespace tarvin;
using namespace tarvin::render;

namespace {

// The image and the GraphArea given to the geometry functions must have the same size, or the
// rectangles cannot agree.
constexpr int Width = 1000;
constexpr int Height = 700;

// Looks at every third pixel both ways, 334 by 234 samples in a 1000 by 700 image. A line one
// pixel wide may be missed, so the callers ask for a rough minimum or for exactly one colour.
int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

// Searches the 3 by 3 pixels around the point, so an axis may be off by one pixel through
// rounding. Coordinates are clamped, which keeps a point on the edge from reading outside the
// image.
bool DarkNear(const QImage& image, int x, int y) {
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (qGray(image.pixel(std::clamp(x + dx, 0, image.width() - 1), std::clamp(y + dy, 0, image.height() - 1))) <
          110) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

class GraphRenderTest : public QObject {
  Q_OBJECT

 private slots:
  void EachLayoutDrawsItsPlotWhereTheGeometrySays_data();
  void EachLayoutDrawsItsPlotWhereTheGeometrySays();
  void NoReadingsShowOnlyTheTealGround();
  void FarTooSmallWindowsDrawWithoutFault();
  void ColumnSpansMatchDrawingEverySegment_data();
  void ColumnSpansMatchDrawingEverySegment();
  void FahrenheitUnitIsDecodedFromCodePage936();
};

// The mode column is the display mode that the kinds alone should lead to, since every row is
// built with the same flag for combining.
void GraphRenderTest::EachLayoutDrawsItsPlotWhereTheGeometrySays_data() {
  QTest::addColumn<QList<int>>("kinds");
  QTest::addColumn<int>("mode");
  QTest::newRow("common axis") << QList<int>{0, 0} << int(CommonAxis);
  QTest::newRow("common axis, eight channels with legend") << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << int(CommonAxis);
  QTest::newRow("split bands") << QList<int>{0, 1, 2} << int(SplitBands);
  QTest::newRow("temperature and humidity combined") << QList<int>{0, 1, 7} << int(ThCombined);
}

void GraphRenderTest::EachLayoutDrawsItsPlotWhereTheGeometrySays() {
  QFETCH(QList<int>, kinds);
  QFETCH(int, mode);
  std::vector<std::uint8_t> channelKinds(kinds.begin(), kinds.end());
  auto state = test::MakeReadings(channelKinds, 500, true);
  // The combining flag is passed for every row, yet only {0, 1, 7} may end up combined. Checked
  // first, as the mode decides which geometry is expected below.
  QCOMPARE(state->Statistics.displayMode, mode);

  DrawnGraph drawn;
  const QImage image = RenderGraphImage(*state, QSize(Width, Height), &drawn);
  // The last plot is the only one on a common axis and the lowest band in a split graph, hence
  // band index 2 of 3 below.
  const PlotRect plot = drawn.hits.plots.back();
  QVERIFY2(DistinctColours(image) > 8, "the graph is blank");

  const GraphArea area{0, 0, Width, Height};
  const HeaderGeometry header = ComputeHeader(area, state->ChannelCount, state->Statistics.headerChannelCount);
  PlotGeometry expected;
  if (mode == CommonAxis) expected = CommonAxisPlot(area, header);
  if (mode == ThCombined) expected = ThCombinedPlot(area, header);
  if (mode == SplitBands) expected = BandPlot(area, header, 2, 3);
  // The geometry is in fractions of a pixel while the reported rectangle is in whole ones; the
  // casts cut the fraction off.
  QCOMPARE(plot.left, static_cast<int>(expected.left));
  QCOMPARE(plot.right, static_cast<int>(expected.right));
  QCOMPARE(plot.top, static_cast<int>(expected.top));
  // In split bands the reported rectangle of the last band ends 1.5 row units above the image's
  // lower edge, not at the bottom that the geometry gives.
  QCOMPARE(plot.bottom, static_cast<int>(mode == SplitBands ? Height - 1.5 * expected.rowUnit : expected.bottom));
  // The value axis runs down the plot's left edge, the time axis along its bottom.
  QVERIFY(DarkNear(image, plot.left, (plot.top + plot.bottom) / 2));
  // Uses the geometry's bottom, because in split bands the reported rectangle ends elsewhere than
  // the axis.
  QVERIFY(DarkNear(image, (plot.left + plot.right) / 2 + 7, static_cast<int>(expected.bottom)));
  // Above the plot sits the header: its title rows are white, the rest shaded.
  QCOMPARE(image.pixel(2, 2), qRgb(255, 255, 255));
  QCOMPARE(QColor(image.pixel(3, static_cast<int>(header.bottom) - 3)).rgb(), HeaderShade.rgb());
}

void GraphRenderTest::NoReadingsShowOnlyTheTealGround() {
  auto state = std::make_unique<LoggerState>();
  DrawnGraph drawn;
  // A rectangle left from an earlier drawing: rendering without readings must clear it, or the
  // mouse would still find a plot.
  drawn.hits.plots = {PlotRect{1, 2, 3, 4}};
  const QImage image = RenderGraphImage(*state, QSize(200, 100), &drawn);
  QVERIFY(drawn.hits.plots.empty());
  QCOMPARE(DistinctColours(image), 1);
  QCOMPARE(QColor(image.pixel(50, 50)), WindowBackground);
}

// The loop has no checks of its own; it passes if every layout draws without a crash or failed
// assertion at sizes down to a single pixel.
void GraphRenderTest::FarTooSmallWindowsDrawWithoutFault() {
  for (const std::vector<std::uint8_t>& kinds : {std::vector<std::uint8_t>{0}, std::vector<std::uint8_t>{0, 1, 7},
                                                 std::vector<std::uint8_t>{0, 1, 2, 3},
                                                 std::vector<std::uint8_t>(8, 0)}) {
    auto state = test::MakeReadings(kinds, 3, true);
    for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(7, 5), QSize(40, 12), QSize(12, 40)}) {
      RenderGraphImage(*state, size);
    }
  }
  // One reading: no curve, but header and axes.
  auto single = test::MakeReadings({0, 0}, 1);
  QVERIFY(DistinctColours(RenderGraphImage(*single, QSize(400, 300))) > 4);
}

// The plot is about 1498 pixels wide between the end points, so 20000 points put some 13 in each
// column, while 150 points are about 10 pixels apart.
void GraphRenderTest::ColumnSpansMatchDrawingEverySegment_data() {
  QTest::addColumn<int>("points");
  QTest::newRow("many readings per column") << 20000;
  QTest::newRow("a few readings, long segments") << 150;
}

void GraphRenderTest::ColumnSpansMatchDrawingEverySegment() {
  QFETCH(int, points);
  const QRect plot(60, 40, 1500, 500);
  QPolygonF line;
  for (int i = 0; i < points; ++i) {
    const double x = plot.left() + 1.0 + static_cast<double>(i) * (plot.width() - 2) / (points - 1);
    // The amplitudes add up to 245 at most, so around the centre at y = 289 the curve stays
    // between 44 and 534, inside the plot. The 0.9 radian term makes neighbouring points jump,
    // giving steep segments.
    const double wave = std::sin(i * 12.0 / points) * 180.0 + std::sin(i * 0.9) * 25.0 + std::cos(i * 0.031) * 40.0;
    line << QPointF(x, plot.center().y() + wave);
  }
  const QColor colour = ChannelColor(1);

  QImage segments(1700, 600, QImage::Format_RGB32);
  segments.fill(Qt::white);
  {
    QPainter painter(&segments);
    QPen pen(colour, 2.0);
    // The default square cap would lengthen the line by half the pen's width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawPolyline(line);
  }
  QImage spans(1700, 600, QImage::Format_RGB32);
  spans.fill(Qt::white);
  {
    QPainter painter(&spans);
    // Takes the first and last column and row of the image, and the same line width of 2 as the
    // pen above.
    CurveSpans curve(0, spans.width() - 1, 0, spans.height() - 1, 2.0);
    // The first point only sets the position, so the loop starts at index 1. Nothing is painted
    // until Fill is called.
    curve.MoveTo(line[0].x(), line[0].y());
    for (qsizetype i = 1; i < line.size(); ++i) curve.LineTo(line[i].x(), line[i].y());
    curve.Fill(painter, colour);
  }
  const double share = test::DifferingShare(segments, spans, plot);
  qInfo("differing share of the plot: %.4f%%", share * 100.0);
  // The two need not match pixel for pixel: up to one percent of the plot may differ, which is
  // 7500 of its 750000 pixels.
  QVERIFY2(share < 0.01, "per-column drawing strays from drawing every segment");
}

void GraphRenderTest::FahrenheitUnitIsDecodedFromCodePage936() {
  // The unit of kind 5 has to come out as one degree sign followed by F, not as one character for
  // each stored byte.
  auto state = test::MakeReadings({5}, 10);
  QCOMPARE(StoredText(state->UnitText[0]), QStringLiteral("\u00B0F"));
}

QTEST_MAIN(GraphRenderTest)
#include "GraphRenderTest.moc"
