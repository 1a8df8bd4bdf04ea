/*
 * Drives the graph view with simulated mouse events and checks what reaches the status panes, the
 * signals and the readings. Most tests build a ShownView, which draws once so that the plot
 * rectangles exist, then aim at points computed from those rectangles. Zooming cuts down the
 * readings in the shared state itself, so the tests read its count and first time stamp
 * afterwards. The last two tests leave the view aside and cover the options dialog and printing to
 * a PDF file.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/records/RecordFileWriter.h"
#include "gui/dialogs/COptionsDlg.h"
#include "gui/export/GraphPrinting.h"
#include "gui/view/CLoggerView.h"

using namespace tarvin;
using namespace tarvin::gui;

class GraphViewTest : public QObject {
  Q_OBJECT

 private slots:
  void ReadoutShowsTheReadingUnderTheMouse();
  void DragZoomKeepsTheCoveredReadings();
  void EveryBandAnswersAndTheReadoutGoesByTime();
  void RightClickInAZoomedPlotAsksToUnzoom();
  void RightClickOutsideThePlotOpensShowChannelsOnlyFromFourChannels();
  void NoReadingsIgnoreTheMouse();
  void OptionsGreyDewPointWhileConnectedAndMoveTheDataFolderAtOnce();
  void PrintingDrawsALandscapePageAndReportsAFailedPrinter();
};

namespace {

// Holds the readings and a visible view on them. The mouse tests need both steps of the
// constructor: the window must be exposed to take events, and drawn to know where its plots are.
struct ShownView {
  explicit ShownView(std::unique_ptr<LoggerState> readings) : state(std::move(readings)), view(*state) {
    view.resize(800, 600);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.grab();  // draws once, so the plot rectangle is known
  }
  // Declared before the view, which is built on a reference to it. Members are destroyed in
  // reverse order, so the readings also outlive the view.
  std::unique_ptr<LoggerState> state;
  CLoggerView view;
};

}  // namespace

void GraphViewTest::ReadoutShowsTheReadingUnderTheMouse() {
  ShownView v(test::MakeReadings({0, 1}, 100));
  // Set after the first drawing; the readout must use the number of decimals in force when the
  // mouse moves.
  v.state->Decimals[1] = 2;
  QStringList panes(11);
  // Keeps the latest text for each pane number, so the checks see what the status bar would show
  // after the last event.
  connect(&v.view, &CLoggerView::StatusText, this, [&](int pane, const QString& text) { panes[pane] = text; });
  const render::PlotRect plot = v.view.PlotRect();
  QVERIFY(!plot.IsEmpty());
  // The right edge of the plot shows the last reading.
  QTest::mouseMove(&v.view, QPoint(plot.right, (plot.top + plot.bottom) / 2));
  QCOMPARE(v.view.ReadingAt(plot.right), 99);
  // The readings start at 12:34:56 and are one minute apart, so number 99 is at 14:13:56.
  QCOMPARE(panes[2], QStringLiteral("2024-01-01 14:13:56"));
  QCOMPARE(panes[3], QString::asprintf("%3.1f oC", static_cast<double>(v.state->ReadingValues[99][0])));
  QCOMPARE(panes[4], QString::asprintf("%3.2f %%RH", static_cast<double>(v.state->ReadingValues[99][1])));
  // Channels fill the panes from number 3 on. The first pane without a channel gets a blank.
  QCOMPARE(panes[5], QStringLiteral(" "));
  QCOMPARE(v.view.ReadingAt(plot.left), 0);
}

void GraphViewTest::DragZoomKeepsTheCoveredReadings() {
  ShownView v(test::MakeReadings({0}, 100));
  const render::PlotRect plot = v.view.PlotRect();
  const int y = (plot.top + plot.bottom) / 2;
  const double perReading = static_cast<double>(plot.Width()) / 100;
  // A click without movement does not zoom.
  QTest::mouseClick(&v.view, Qt::LeftButton, {}, QPoint(plot.left + 50, y));
  QCOMPARE(v.state->ReadingCount, 100);
  // A drag over less than one reading does not zoom either.
  QVERIFY(!v.view.ZoomBetween(plot.left + 1, plot.left + 2));
  QCOMPARE(v.state->ReadingCount, 100);
  // The 100 readings span 99 minutes, so 20% of the width is 19.8 minutes and 60% is 59.4. That
  // covers readings 20 to 59, which makes the 40 expected below.
  const int x1 = plot.left + static_cast<int>(20 * perReading) + 1;
  const int x2 = plot.left + static_cast<int>(60 * perReading) + 1;
  // The drag runs from right to left, so the zoom must put its two ends in order itself.
  QTest::mousePress(&v.view, Qt::LeftButton, {}, QPoint(x2, y));
  QTest::mouseMove(&v.view, QPoint(x1 + 5, y + 5));
  QTest::mouseRelease(&v.view, Qt::LeftButton, {}, QPoint(x1, y + 10));
  QCOMPARE(v.state->ReadingCount, 40);
  // Reading 20 is now the first one: 12:34:56 plus 20 minutes.
  QCOMPARE(QString::fromLatin1(v.state->ReadingTimes[0].data(), 14), QStringLiteral("20240101125456"));
}

void GraphViewTest::EveryBandAnswersAndTheReadoutGoesByTime() {
  // Two bands; after reading 49 (03:23:56) the logging paused for ten hours.
  auto readings = test::MakeReadings({0, 1}, 100);
  // Character 8 is the tens digit of the hour. The first fifty readings lie in hours 12 and 13, so
  // changing the 1 to 0 moves them back by exactly ten hours, to 02:34:56 through 03:23:56.
  for (std::size_t i = 0; i < 50; ++i) readings->ReadingTimes[i][8] = '0';
  ShownView v(std::move(readings));
  const std::vector<render::PlotRect>& plots = v.view.Hits().plots;
  QCOMPARE(plots.size(), std::size_t{2});
  QStringList panes(11);
  connect(&v.view, &CLoggerView::StatusText, this, [&](int pane, const QString& text) { panes[pane] = text; });
  // A copy, so the points for the drag below do not depend on the view's own list after a redraw.
  const render::PlotRect top = plots.front();
  QVERIFY(top.bottom < plots.back().top);
  // A quarter of the way along the time scale falls in the pause: the
  // reading shown is the one just before it, not reading 25.
  const int quarter = top.left + top.Width() / 4;
  QTest::mouseMove(&v.view, QPoint(quarter, (top.top + top.bottom) / 2));
  QCOMPARE(v.view.ReadingAt(quarter), 49);
  QCOMPARE(panes[2], QStringLiteral("2024-01-01 03:23:56"));
  // The top band zooms too, by time: the readings after the pause.
  QTest::mousePress(&v.view, Qt::LeftButton, {}, QPoint(top.left + top.Width() * 9 / 10, top.top + 5));
  // The drag began at nine tenths of the scale, about 13:04 and still in the pause, so it takes in
  // the readings from number 50 on.
  QTest::mouseMove(&v.view, QPoint(top.right - 1, top.top + 8));
  QTest::mouseRelease(&v.view, Qt::LeftButton, {}, QPoint(top.right, top.top + 10));
  // The exact number depends on how the right edge rounds; the first reading after the pause must
  // be there in any case.
  QVERIFY(v.state->ReadingCount > 40 && v.state->ReadingCount <= 50);
  QCOMPARE(QString::fromLatin1(v.state->ReadingTimes[0].data(), 14), QStringLiteral("20240101132456"));
}

void GraphViewTest::RightClickInAZoomedPlotAsksToUnzoom() {
  ShownView v(test::MakeReadings({0}, 100));
  v.state->TotalReadingCount = 100;  // the readings count as whole only while none is missing
  QSignalSpy unzoom(&v.view, &CLoggerView::UnzoomRequested);
  const render::PlotRect plot = v.view.PlotRect();
  const QPoint inside((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2);
  QTest::mouseClick(&v.view, Qt::RightButton, {}, inside);
  // With all readings shown there is nothing to undo, so the click asks for nothing.
  QCOMPARE(unzoom.count(), 0);
  v.view.ZoomBetween(plot.left + 10, plot.right - 10);
  // Draws the zoomed readings before the second click, as a user would have seen them.
  v.view.grab();
  QTest::mouseClick(&v.view, Qt::RightButton, {}, inside);
  QCOMPARE(unzoom.count(), 1);
}

void GraphViewTest::RightClickOutsideThePlotOpensShowChannelsOnlyFromFourChannels() {
  ShownView two(test::MakeReadings({0, 0}, 10));
  QSignalSpy twoSpy(&two.view, &CLoggerView::ShowChannelsRequested);
  // The point 3,3 lies in the header, outside any plot.
  QTest::mouseClick(&two.view, Qt::RightButton, {}, QPoint(3, 3));
  QCOMPARE(twoSpy.count(), 0);
  ShownView four(test::MakeReadings({0, 0, 0, 0}, 10));
  QSignalSpy fourSpy(&four.view, &CLoggerView::ShowChannelsRequested);
  QTest::mouseClick(&four.view, Qt::RightButton, {}, QPoint(3, 3));
  QCOMPARE(fourSpy.count(), 1);
}

void GraphViewTest::NoReadingsIgnoreTheMouse() {
  ShownView v(std::make_unique<LoggerState>());
  // Without readings no plot is drawn, so the rectangle stays empty and no mouse position can fall
  // inside it.
  QVERIFY(v.view.PlotRect().IsEmpty());
  QSignalSpy status(&v.view, &CLoggerView::StatusText);
  QTest::mouseMove(&v.view, QPoint(400, 300));
  QTest::mouseClick(&v.view, Qt::RightButton, {}, QPoint(400, 300));
  QTest::mouseClick(&v.view, Qt::LeftButton, {}, QPoint(400, 300));
  QCOMPARE(status.count(), 0);
  QCOMPARE(v.view.grab().toImage().pixelColor(400, 300), QColor(0, 192, 192));
}

// The dialog has two kinds of settings: check boxes that count only once it is accepted, and the
// data folder, which is written to the state as soon as it is chosen.
void GraphViewTest::OptionsGreyDewPointWhileConnectedAndMoveTheDataFolderAtOnce() {
  test::TempFolder folder;
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = "/nonexistent/";
  state->ExcelComma = 1;
  {
    // The second argument says whether a logger is connected. This dialog is destroyed before the
    // next one is built on the same state.
    COptionsDlg connected(*state, true);
    QVERIFY(!connected.DewPoint()->isEnabled());
    QVERIFY(connected.ExcelComma()->isChecked());
  }
  COptionsDlg dialog(*state, false);
  QVERIFY(dialog.DewPoint()->isEnabled());
  dialog.ChooseDataFolder(QString::fromStdString(folder.Path().string()));
  dialog.ExcelComma()->setChecked(false);
  // Rejected after both changes, so what differs in the state afterwards was written before the
  // dialog closed.
  dialog.reject();
  // Cancel keeps the switches but not the folder choice.
  QCOMPARE(state->DataFolder, folder.Path().string() + "/");
  QVERIFY(std::filesystem::is_directory(folder.Path() / "Logfiles"));
  QCOMPARE(state->ExcelComma, 1);
  QCOMPARE(dialog.Path()->text(), QString::fromStdString((folder.Path() / "Logfiles").string()));
}

void GraphViewTest::PrintingDrawsALandscapePageAndReportsAFailedPrinter() {
  test::TempFolder folder;
  auto state = test::MakeReadings({0, 1}, 200);
  QPrinter printer(QPrinter::HighResolution);
  // Printing to a PDF file needs no printer on the machine that runs the tests.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((folder.Path() / "graph.pdf").string()));
  QVERIFY(PrintGraph(printer, *state, QSize(800, 600)));
  // Printers start out in portrait, so PrintGraph must have turned the page itself.
  QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
  QVERIFY(std::filesystem::file_size(folder.Path() / "graph.pdf") > 1000);

  QPrinter broken(QPrinter::HighResolution);
  broken.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the file cannot be opened, and PrintGraph must report that by
  // returning false.
  broken.setOutputFileName(QStringLiteral("/nonexistent-folder/graph.pdf"));
  QVERIFY(!PrintGraph(broken, *state, QSize(800, 600)));
}

QTEST_MAIN(GraphViewTest)
#include "GraphViewTest.moc"
