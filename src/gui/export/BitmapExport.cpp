/*
 * Completes a chosen file name with the bitmap extension, and draws the graph to an image that is
 * then written as a 16-bit bitmap.
 */
#include "gui/export/BitmapExport.h"

#include "render/Bitmap16.h"
#include "render/GraphImage.h"

namespace tarvin::gui {

QString BitmapFileName(const QString& chosen) {
  // "a.bmp" is just long enough and stays, while ".bmp" alone becomes ".bmp.bmp" and "a.BMP"
  // becomes "a.BMP.bmp".
  if (chosen.size() < 5 || !chosen.endsWith(QStringLiteral(".bmp"), Qt::CaseSensitive)) {
    return chosen + QStringLiteral(".bmp");
  }
  return chosen;
}

bool ExportGraphBitmap(const LoggerState& state, QSize clientSize, const QString& file, std::string& error,
                       const render::GraphOptions& options) {
  const QImage image = render::RenderGraphImage(state, clientSize, nullptr, options);
  return render::WriteBitmap16(image, file.toStdString(), error);
}

}  // namespace tarvin::gui
