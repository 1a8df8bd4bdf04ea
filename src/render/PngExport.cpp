/*
 * Encodes the picture completely in memory before WriteFileReplacing is called, so an encoding
 * failure returns with the target file untouched.
 */
#include "render/PngExport.h"

#include <QBuffer>
#include <QByteArray>
#include <string_view>
#include <system_error>

#include "core/base/FileBytes.h"

namespace tarvin::render {

// `error` is assigned only on the two failing paths; success leaves its earlier content.
bool WritePng(const QImage& image, const std::filesystem::path& file, std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    error = "cannot encode the picture as PNG";
    return false;
  }
  std::error_code failure;
  if (!WriteFileReplacing(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                          ExistingFile::Replace, &failure)) {
    error = "cannot write " + file.string() + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace tarvin::render
