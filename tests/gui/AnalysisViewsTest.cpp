// The statistics pane and overlaid record files in the window.
#include <QTableWidget>
#include <QtTest>
#include <fstream>

#include "GuiTestSupport.h"
#include "SimWindow.h"
#include "core/records/RecordFileWriter.h"
#include "gui/view/CDataListPane.h"
#include "gui/view/CLoggerView.h"
#include "gui/view/CStatisticsPane.h"

using namespace tarvin;
using namespace tarvin::gui;

namespace {

// A cell without an item reads as empty text, so a comparison fails in the test instead of
// following a null pointer.
QString Cell(QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item == nullptr ? QString() : item->text();
}

}  // namespace

class AnalysisViewsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void StatisticsPaneFollowsTheReadingsInViewAndTheLimits();
  void OverlayFilesAreAddedAndRemovedWithoutTouchingTheDocument();
  void AChannelHasOneCaptionInEveryViewAndAfterEveryReload();

 private:
  // A member, so the folder outlives all the test functions that use it as their configuration
  // folder.
  test::TempFolder profileFolder_;
};

// Qt Test runs this once before the other slots. Pointing XDG_CONFIG_HOME at a temporary folder
// keeps the windows from reading or changing the settings of whoever runs the test.
void AnalysisViewsTest::initTestCase() {
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(profileFolder_.Path().string()));
}

void AnalysisViewsTest::StatisticsPaneFollowsTheReadingsInViewAndTheLimits() {
  auto readings = test::MakeReadings({0, 1}, 400);
  readings->FileMetadata = RecordMetadata{};
  // Limits so wide that no reading leaves them, which is why column 8 must show 00:00:00. The
  // second channel is given none and shows a dash in column 7.
  readings->FileMetadata->limits[0] = ChannelLimits{-1000, 1000};
  test::SimWindow w(std::move(readings));
  w.frame->resize(1200, 800);
  w.frame->show();
  w.frame->RedrawGraph();
  w.frame->RunCommand(CommandId::Statistics);
  QVERIFY(w.frame->Panes().IsOpen(StatisticsPaneId));
  QTableWidget* table = w.frame->StatisticsPane().Table();
  QCOMPARE(table->rowCount(), 2);
  QCOMPARE(Cell(table, 0, 0), QStringLiteral("1 Temp(oC)"));
  QCOMPARE(Cell(table, 0, 7), QStringLiteral("-1000.0 .. 1000.0"));
  QCOMPARE(Cell(table, 0, 8), QStringLiteral("00:00:00"));
  QCOMPARE(Cell(table, 1, 7), QStringLiteral("-"));
  QCOMPARE(Cell(table, 1, 6), QStringLiteral("-"));  // humidity has no kinetic temperature
  // Kept from the whole run of readings, to be compared with the minimum after the zoom.
  const QString wholeMinimum = Cell(table, 0, 2);

  // Zoomed into a part of the readings: the figures are the part's.
  w.frame->View().resize(1000, 700);
  // Grabbing paints the view at its new size, so the plot rectangle asked for next belongs to that
  // size.
  w.frame->View().grab();
  const render::PlotRect plot = w.frame->View().PlotRect();
  // From one third to one half of the plot, a sixth of its width. The positions are pixels within
  // the plot rectangle, not reading numbers.
  QVERIFY(w.frame->View().ZoomBetween(plot.left + plot.Width() / 3, plot.left + plot.Width() / 2));
  QVERIFY(Cell(table, 0, 2) != wholeMinimum);
  // The cell must also agree with the statistics held in the state, shown to one decimal.
  QCOMPARE(Cell(table, 0, 2), QString::number(static_cast<double>(w.state->Statistics.minimum[0]), 'f', 1));
}

void AnalysisViewsTest::OverlayFilesAreAddedAndRemovedWithoutTouchingTheDocument() {
  test::SimWindow w(test::MakeReadings({0, 1}, 300));
  const std::filesystem::path other = w.folder.Path() / "other.trvd";
  // 200 readings against the document's 300, so the two counts below tell the overlay from the
  // document.
  auto otherReadings = test::MakeReadings({0, 1}, 200);
  QVERIFY(RecordFileWriter(*otherReadings, other));
  w.frame->RedrawGraph();
  QVERIFY(!w.Enabled(CommandId::RemoveOverlays));

  // The answer the recorded prompts give when the command asks for a file to open.
  w.prompts.openFile = QString::fromStdString(other.string());
  w.frame->RunCommand(CommandId::OverlayFile);
  QCOMPARE(w.frame->View().Options().overlays.size(), std::size_t{1});
  QCOMPARE(w.frame->View().Options().overlays[0].name, QStringLiteral("other.trvd"));
  QCOMPARE(w.frame->View().Options().overlays[0].readings->ReadingCount, 200);
  QCOMPARE(w.state->ReadingCount, 300);  // the document in view stays as it was
  QVERIFY(w.Enabled(CommandId::RemoveOverlays));

  // A file that cannot be read adds nothing and says why.
  const std::filesystem::path broken = w.folder.Path() / "broken.trvd";
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the command reads it.
  std::ofstream(broken) << "not a record";
  w.prompts.openFile = QString::fromStdString(broken.string());
  // Counted first, so that exactly one new message is asserted whatever was shown before.
  const qsizetype shown = w.prompts.shown.size();
  w.frame->RunCommand(CommandId::OverlayFile);
  QCOMPARE(w.prompts.shown.size(), shown + 1);
  QCOMPARE(w.frame->View().Options().overlays.size(), std::size_t{1});

  w.frame->RunCommand(CommandId::RemoveOverlays);
  QVERIFY(w.frame->View().Options().overlays.empty());
  QVERIFY(!w.Enabled(CommandId::RemoveOverlays));
}

// Writes a record for each set of channel kinds, loads it through the File List and compares the
// captions of the Data List and the Statistics pane, then does so again after the Original
// command.
void AnalysisViewsTest::AChannelHasOneCaptionInEveryViewAndAfterEveryReload() {
  const struct {
    std::vector<std::uint8_t> kinds;
    QStringList captions;
  } cases[] = {
      {{0, 1}, {QStringLiteral("Temp(oC)"), QStringLiteral("Humi(%RH)")}},
      // Eight channels of one kind go by their names, not eight times "oC".
      {std::vector<std::uint8_t>(8, 0),
       {QStringLiteral("CH1-Temp(oC)"), QStringLiteral("CH2-Temp(oC)"), QStringLiteral("CH3-Temp(oC)"),
        QStringLiteral("CH4-Temp(oC)"), QStringLiteral("CH5-Temp(oC)"), QStringLiteral("CH6-Temp(oC)"),
        QStringLiteral("CH7-Temp(oC)"), QStringLiteral("CH8-Temp(oC)")}},
  };
  for (const auto& c : cases) {
    test::SimWindow w;
    const std::string name = "TV00000001_20240101_1400.trvd";
    // The File List is given only a name, so the record is written to the window's Logfiles
    // folder.
    QVERIFY(RecordFileWriter(*test::MakeReadings(c.kinds, 50), w.folder.Path() / "Logfiles" / name));
    QVERIFY(w.frame->LoadFromFileList(QString::fromStdString(name)));
    // Returns the Data List's captions if every row of the Statistics pane bears the same one, and
    // otherwise an empty list, which equals none of the expected ones. The pane puts the channel's
    // number in front: row 0 with Temp(oC) must read "1 Temp(oC)".
    const auto captionsShown = [&] {
      w.frame->RunCommand(CommandId::DataList);
      QStringList list;
      const DataListModel& model = w.frame->DataListPane().Model();
      // The channels start at column 3; the columns before it are not captions of channels.
      for (int column = 3; column < model.columnCount(); ++column) {
        list << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      }
      w.frame->RunCommand(CommandId::Statistics);
      QTableWidget* table = w.frame->StatisticsPane().Table();
      for (int row = 0; row < table->rowCount(); ++row) {
        // value(row) gives an empty string past the end of the list, so a row too many in the pane
        // counts as a mismatch.
        if (Cell(table, row, 0) != QStringLiteral("%1 %2").arg(row + 1).arg(list.value(row))) return QStringList();
      }
      return list;
    };
    QCOMPARE(captionsShown(), c.captions);
    w.frame->RunCommand(CommandId::Original);
    QCOMPARE(captionsShown(), c.captions);
  }
}

QTEST_MAIN(AnalysisViewsTest)
#include "AnalysisViewsTest.moc"
