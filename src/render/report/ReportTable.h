#pragma once
#include <QStringList>
#include <cstdint>
#include <vector>

#include "render/report/PlainText.h"

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

struct ReportFonts;

// The readings table: "SN", "Time" and one column per channel, the header
// row repeated on top of every page, all lines stroked.
class ReportTable {
 public:
  ReportTable(const LoggerState& state, const ReportFonts& fonts);

  // Header height: one row, or more when a caption wraps.
  double HeaderHeight() const { return headerHeight_; }

  // Draws the header and readings first..end-1 from `top` (painter
  // coordinates, top-down).
  void DrawPage(QPainter& painter, double top, std::int32_t first, std::int32_t end);

 private:
  void DrawGrid(QPainter& painter, double top, double bottom, std::int32_t rows) const;
  void DrawHeader(QPainter& painter, double top);
  void DrawCell(QPainter& painter, std::string_view text, std::size_t column, double baseline);

  const LoggerState& state_;
  int channels_ = 0;
  QFont headerFont_;
  PlainText header_;
  PlainText body_;
  std::vector<double> edges_;
  std::vector<QStringList> headerLines_;
  double headerHeight_ = 0.0;
};

}  // namespace tarvin::render
