#include "render/report/GraphPage.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>

#include "core/archive/RecordAttestations.h"
#include "core/state/LoggerState.h"
#include "render/GraphRenderer.h"
#include "render/GraphStyle.h"
#include "render/report/ReportFonts.h"
#include "render/report/PlainText.h"
#include "render/report/ReportGeometry.h"
#include "render/report/ReportTexts.h"
#include "render/report/StatisticsSection.h"

namespace tarvin::render {
namespace {

// The graph is drawn as in a window of this size, every pixel quantity
// scaled to print resolution as when printing, so its texts and lines keep
// the proportions the window gives them. It goes in as a picture: the
// window's translucent shades have no place in PDF/A-1, and its texts are
// shaped in ways readers cannot copy.
constexpr double GraphClientWidth = 1024.0;
constexpr double GraphClientHeight = 768.0;
constexpr double PrintDotsPerPoint = 300.0 / 72.0;
constexpr double NoteLineHeight = 15.0;
constexpr double SectionGap = 20.0;

constexpr double SignatureLineHeight = 16.0;
constexpr int SignatureFontSize = 10;

// One line a signature, from `top` down: who signed, when, and what it means.
void DrawSignatures(QPainter& painter, const ReportFonts& fonts, const std::vector<RecordSignature>& signatures,
                    double top) {
  PlainText text(fonts.Bold(SignatureFontSize));
  double baseline = top + SignatureLineHeight;
  for (const RecordSignature& signature : signatures) {
    text.Add(QStringLiteral("Signed by %1 on %2, meaning: %3")
                 .arg(QString::fromStdString(signature.name), QString::fromStdString(signature.at),
                      QString::fromStdString(signature.meaning)),
             TableLeft, baseline);
    baseline += SignatureLineHeight;
  }
  text.Flush(painter);
}

double DrawGraphSection(QPainter& painter, const LoggerState& state, const GraphOptions& graph, double top) {
  const QRectF target(TableLeft, top, TableRight - TableLeft,
                      (TableRight - TableLeft) * GraphClientHeight / GraphClientWidth);
  const QSize pixels(static_cast<int>(target.width() * PrintDotsPerPoint),
                     static_cast<int>(target.height() * PrintDotsPerPoint));
  QImage image(pixels, QImage::Format_RGB32);
  image.fill(WindowBackground);
  {
    QPainter imagePainter(&image);
    const double scale = pixels.width() / GraphClientWidth;
    DrawGraph(imagePainter, state, GraphArea{0.0, 0.0, double(pixels.width()), double(pixels.height()), scale, scale},
              nullptr, graph);
  }
  painter.save();
  painter.setRenderHint(QPainter::LosslessImageRendering);
  painter.drawImage(target, image);
  painter.restore();
  return target.bottom();
}

double DrawNotesSection(QPainter& painter, const ReportFonts& fonts, const ReportNotes& notes, double top) {
  PlainText text(fonts.Regular(TableFontSize));
  double baseline = top + NoteLineHeight;
  for (const QString& line : {notes.timeZone, notes.madeBy}) {
    text.Add(line, TableLeft, baseline);
    baseline += NoteLineHeight;
  }
  text.Flush(painter);
  return baseline;
}

QString UtcOffset(int seconds) {
  const int minutes = std::abs(seconds) / 60;
  return QStringLiteral("UTC%1%2:%3")
      .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The offset from UTC of a stamp read as local time; now's when the stamp
// is no valid time.
int LocalOffsetAt(const TimeStamp& stamp) {
  const QDateTime time = QDateTime::fromString(QString::fromLatin1(stamp.data(), static_cast<qsizetype>(stamp.size())),
                                               QStringLiteral("yyyyMMddHHmmss"));
  return (time.isValid() ? time : QDateTime::currentDateTime()).offsetFromUtc();
}

}  // namespace

void DrawGraphPage(QPainter& painter, const LoggerState& state, const ReportFonts& fonts, const ReportNotes& notes,
                   const GraphOptions& graph, const RecordAttestations* trail) {
  double top = PagePoint(LaterPageTableTop);
  top = DrawGraphSection(painter, state, graph, top) + SectionGap;
  top = DrawNotesSection(painter, fonts, notes, top) + SectionGap / 2;
  StatisticsOptions statistics;
  statistics.limits = graph.limits;
  const std::size_t signatures = trail != nullptr ? trail->signatures.size() : 0;
  const double signaturesTop = PagePoint(TableBottom) - static_cast<double>(signatures) * SignatureLineHeight;
  DrawStatisticsSection(painter, state, statistics, fonts, top, signaturesTop - SectionGap / 2, trail);
  if (signatures > 0) DrawSignatures(painter, fonts, trail->signatures, signaturesTop);
}

QString TimeZoneNote(const LoggerState& state) {
  const std::int32_t count = ReportReadingCount(state);
  if (count == 0) return {};
  const int first = LocalOffsetAt(state.ReadingTimes[0]);
  const int last = LocalOffsetAt(state.ReadingTimes[static_cast<std::size_t>(count - 1)]);
  QString note = QStringLiteral("Times are local time, ") + UtcOffset(first);
  if (last != first) note += QStringLiteral(" to ") + UtcOffset(last);
  return note;
}

}  // namespace tarvin::render
