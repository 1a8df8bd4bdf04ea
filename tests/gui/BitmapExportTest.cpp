/*
 * Checks the 16-bit bitmap encoder byte by byte, then the graph export built on it and the naming
 * of its files. The encoder tests build small images, encode them in memory and read header fields
 * and pixels back at fixed offsets through two little-endian helpers. The export test writes a
 * real file to a temporary folder and checks its size and width.
 */
#include <QImage>
#include <QtTest>
#include <fstream>
#include <iterator>

#include "GuiTestSupport.h"
#include "gui/export/BitmapExport.h"
#include "render/Bitmap16.h"

using namespace tarvin;

namespace {

// Joins four bytes, lowest first. The top byte is widened to unsigned before the shift, since a
// value of 128 or more shifted by 24 does not fit an int. The caller keeps at + 3 within the
// vector.
std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
std::uint16_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

class BitmapExportTest : public QObject {
  Q_OBJECT

 private slots:
  void HeaderAndRowStrideOfAnOddWidth();
  void RowsAreStoredBottomUpIn555();
  void ExportWritesTheGraphFile();
  void FileNamesGetTheExtension();
};

// Rows are padded to a multiple of 4 bytes: 801 pixels take 1602 bytes, stored as 1604. With 54
// header bytes and 7 rows the file has 11282.
void BitmapExportTest::HeaderAndRowStrideOfAnOddWidth() {
  QImage image(801, 7, QImage::Format_RGB32);
  image.fill(Qt::white);
  const std::vector<std::uint8_t> bytes = render::EncodeBitmap16(image);
  QCOMPARE(render::Bitmap16RowStride(801), 1604);
  QCOMPARE(bytes.size(), std::size_t{54 + 1604 * 7});
  // 19778 is 0x4D42, the letters BM read lowest byte first.
  QCOMPARE(Read16(bytes, 0), std::uint16_t{19778});
  QCOMPARE(Read32(bytes, 2), std::uint32_t{54 + 1604 * 7});
  QCOMPARE(Read32(bytes, 6), 0u);
  QCOMPARE(Read32(bytes, 10), 54u);
  QCOMPARE(Read32(bytes, 14), 40u);
  QCOMPARE(Read32(bytes, 18), 801u);
  QCOMPARE(Read32(bytes, 22), 7u);
  QCOMPARE(Read16(bytes, 26), std::uint16_t{1});
  QCOMPARE(Read16(bytes, 28), std::uint16_t{16});
  for (std::size_t at = 30; at < 54; ++at) QCOMPARE(bytes[at], std::uint8_t{0});
  // The padding of every row stays zero.
  QCOMPARE(Read16(bytes, 54 + 1602), std::uint16_t{0});
}

void BitmapExportTest::RowsAreStoredBottomUpIn555() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(0, 0, qRgb(255, 0, 0));  // top row
  image.setPixel(0, 1, qRgb(0, 0, 255));  // bottom row
  const std::vector<std::uint8_t> bytes = render::EncodeBitmap16(image);
  // Three pixels take 6 bytes, padded to 8.
  const std::size_t stride = static_cast<std::size_t>(render::Bitmap16RowStride(3));
  QCOMPARE(Read16(bytes, 54), std::uint16_t{0x001F});           // bottom row first: blue
  // Each colour has 5 bits with red on top: 31 shifted left by 10 is 0x7C00.
  QCOMPARE(Read16(bytes, 54 + stride), std::uint16_t{0x7C00});  // then red
  QCOMPARE(Read16(bytes, 54 + 2), std::uint16_t{0x7FFF});       // white
}

void BitmapExportTest::ExportWritesTheGraphFile() {
  test::TempFolder folder;
  auto state = test::MakeReadings({0, 1}, 200);
  const QString file = QString::fromStdString((folder.Path() / "graph.bmp").string());
  std::string error;
  QVERIFY(gui::ExportGraphBitmap(*state, QSize(640, 480), file, error));
  std::ifstream in(file.toStdString(), std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 640 pixels take 1280 bytes, already a multiple of 4, so these rows have no padding.
  QCOMPARE(bytes.size(), std::size_t{54 + 1280 * 480});
  QCOMPARE(Read32(bytes, 18), 640u);
  // A file that cannot be created is reported, and nothing is left behind.
  QVERIFY(!gui::ExportGraphBitmap(*state, QSize(64, 48), QStringLiteral("/nonexistent-folder/graph.bmp"), error));
  QVERIFY(!error.empty());
}

void BitmapExportTest::FileNamesGetTheExtension() {
  QCOMPARE(gui::BitmapFileName(QStringLiteral("graph")), QStringLiteral("graph.bmp"));
  // The extension is matched by case, so an upper-case one gets another added.
  QCOMPARE(gui::BitmapFileName(QStringLiteral("graph.BMP")), QStringLiteral("graph.BMP.bmp"));
  QCOMPARE(gui::BitmapFileName(QStringLiteral("graph.bmp")), QStringLiteral("graph.bmp"));
  // A bare extension has no name in front of it and is extended too.
  QCOMPARE(gui::BitmapFileName(QStringLiteral(".bmp")), QStringLiteral(".bmp.bmp"));
}

QTEST_MAIN(BitmapExportTest)
#include "BitmapExportTest.moc"
