/*
 * Encodes a picture in memory first, so an encoding failure returns before the target is touched,
 * then hands the finished bytes to WriteFileReplacing.
 */
#include "render/PngExport.h"

#include <QBuffer>
#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/base/FileBytes.h"

namespace tarvin::render {

bool WritePng(const QImage& image, const std::filesystem::path& file, std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    error = "cannot encode the picture as PNG";
    return false;
  }
  // Cleared so that a value left by an earlier call is not reported as the reason.
  errno = 0;
  if (!WriteFileReplacing(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
    error = "cannot write " + file.string() + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  return true;
}

}  // namespace tarvin::render
