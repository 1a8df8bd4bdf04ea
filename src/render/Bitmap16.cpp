/*
 * Encodes a Qt image as a 16-bit Windows bitmap in memory and writes it to disk. EncodeBitmap16
 * fills a zeroed buffer, header first and then the pixels, with Put16 and Put32 storing numbers
 * low byte first; WriteBitmap16 hands those bytes to WriteFileReplacing and words its failure.
 */
#include "render/Bitmap16.h"

#include <string_view>
#include <system_error>

#include "core/base/FileBytes.h"

namespace tarvin::render {
namespace {

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  Put16(out, at, value & 0xFFFF);
  Put16(out, at + 2, value >> 16);
}

}  // namespace

// Width 3 needs 6 bytes: (6 + 3) / 4 * 4 = 8, so two bytes are padding.
int Bitmap16RowStride(int width) { return (width * 2 + 3) / 4 * 4; }

std::vector<std::uint8_t> EncodeBitmap16(const QImage& source) {
  // Gives each pixel 32 bits, so that a scan line can be read as QRgb whatever the source's
  // format.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int width = image.width();
  const int height = image.height();
  const std::size_t stride = static_cast<std::size_t>(Bitmap16RowStride(width));
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> out(BitmapHeaderSize + pixelBytes, 0);
  Put16(out, 0, 19778);  // "BM"
  Put32(out, 2, static_cast<std::uint32_t>(BitmapHeaderSize + pixelBytes));
  Put32(out, 10, BitmapHeaderSize);
  Put32(out, 14, 40);
  Put32(out, 18, static_cast<std::uint32_t>(width));
  Put32(out, 22, static_cast<std::uint32_t>(height));  // positive: bottom-up rows
  Put16(out, 26, 1);
  // The compression field after this stays 0, which for 16 bits means uncompressed 5-5-5.
  Put16(out, 28, 16);
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // In an image 3 high, the top line y = 0 goes to stored row 2, the last.
    std::size_t at = BitmapHeaderSize + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x, at += 2) {
      const QRgb p = line[x];
      // The top five bits of each colour are kept: 255 becomes 31, so white is 0x7FFF.
      const std::uint32_t pixel = (static_cast<std::uint32_t>(qRed(p) >> 3) << 10) |
                                  (static_cast<std::uint32_t>(qGreen(p) >> 3) << 5) |
                                  static_cast<std::uint32_t>(qBlue(p) >> 3);
      Put16(out, at, pixel);
    }
  }
  return out;
}

bool WriteBitmap16(const QImage& image, const std::filesystem::path& file, std::string& error) {
  const std::vector<std::uint8_t> bytes = EncodeBitmap16(image);
  std::error_code failure;
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!WriteFileReplacing(file, view, ExistingFile::Replace, &failure)) {
    error = "cannot write " + file.string() + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace tarvin::render
