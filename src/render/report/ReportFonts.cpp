#include "render/report/ReportFonts.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace tarvin::render {
namespace {

const QString ReportFamily = QStringLiteral("Noto Sans CJK SC");

QFont Sized(QFont font, int size) {
  font.setPixelSize(size);
  return font;
}

// The face as the font system resolves it; nothing when it would stand
// another family in for the one asked.
std::optional<QFont> ExactFace(QFont::Weight weight) {
  QFont font(ReportFamily);
  font.setWeight(weight);
  font.setStyleStrategy(QFont::PreferOutline);
  font.setKerning(false);
  const QFontInfo resolved(font);
  if (resolved.family() != ReportFamily) return std::nullopt;
  return font;
}

}  // namespace

QFont ReportFonts::Regular(int size) const { return Sized(regular, size); }
QFont ReportFonts::Bold(int size) const { return Sized(bold, size); }

std::optional<ReportFonts> LoadReportFonts(QString& error) {
  const std::optional<QFont> regular = ExactFace(QFont::Normal);
  const std::optional<QFont> bold = ExactFace(QFont::Bold);
  if (!regular || !bold) {
    error = QStringLiteral("the font %1 is not installed (Debian package fonts-noto-cjk)").arg(ReportFamily);
    return std::nullopt;
  }
  return ReportFonts{*regular, *bold};
}

}  // namespace tarvin::render
