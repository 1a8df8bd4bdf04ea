#pragma once
#include <QFont>
#include <QString>
#include <optional>

namespace tarvin::render {

// The report's two faces: a CJK font, so Chinese channel names print, with
// every Latin glyph the report needs. Both are embedded in the document.
struct ReportFonts {
  QFont regular;
  QFont bold;

  // The regular or bold face `size` points high (the report's painter
  // counts one unit per point).
  QFont Regular(int size) const;
  QFont Bold(int size) const;
};

// The fonts, or nothing with `error` naming the missing face.
std::optional<ReportFonts> LoadReportFonts(QString& error);

}  // namespace tarvin::render
