/*
 * Draws the head of the report's first page at fixed positions. Coordinates are PDF points counted
 * from the bottom, which PagePoint turns into the painter's top-down ones. Every text goes through
 * PlaceText, labels in bold and values in regular type. The seal's texts come last, in places the
 * summary leaves free.
 */
#include "render/report/SummaryPage.h"

#include <QPainter>

#include "core/records/RecordSeal.h"
#include "core/state/LoggerState.h"
#include "render/GraphStyle.h"
#include "render/report/ReportFonts.h"
#include "render/report/ReportGeometry.h"
#include "render/report/PlainText.h"
#include "render/report/ReportTexts.h"

namespace tarvin::render {
namespace {

// Texts end before the box's right edge.
constexpr double TextRight = 540.0;

// A text with its baseline's left end at (x, y) in PDF points from the
// bottom. A text too long for the page (eight channels' statistics) is
// drawn smaller to end at the box's edge.
void PlaceText(QPainter& painter, PlainText& face, double x, double y, const QString& text) {
  const double width = face.Width(text);
  const double room = TextRight - x;
  painter.save();
  // Moving the origin to the text first makes the scaling work from its left end, so the start
  // stays at (x, y). At x = 150 there is room for 390 points; a text 520 wide is scaled by 0.75 in
  // both directions. Without save and restore these shifts would add up from text to text.
  painter.translate(x, PagePoint(y));
  if (width > room) painter.scale(room / width, room / width);
  face.Draw(painter, text, 0.0, 0.0);
  painter.restore();
}

QString Stamp(const LoggerState& state, std::int32_t index) {
  std::string text;
  AppendReportTime(text, state.ReadingTimes[static_cast<std::size_t>(index)]);
  return QString::fromStdString(text);
}

// Beside the serial number and the reading count, and above the box.
void DrawSeal(QPainter& painter, const SealCheck& seal, const ReportFonts& fonts) {
  // The row at 742 is skipped because the end time already stands in this column.
  PlainText label(fonts.Bold(10));
  PlaceText(painter, label, 312, 772, QStringLiteral("Key:"));
  PlaceText(painter, label, 312, 757, QStringLiteral("Seal:"));
  PlaceText(painter, label, 312, 727, QStringLiteral("SHA-256:"));
  PlainText value(fonts.Regular(10));
  PlaceText(painter, value, 365, 772, QString::fromStdString(seal.keyFingerprint));
  PlaceText(painter, value, 365, 757, QString::fromStdString(SealVerdict(seal)));
  PlaceText(painter, value, 365, 727, QString::fromStdString(seal.sha256));
}

}  // namespace

void DrawSummary(QPainter& painter, const LoggerState& state, const ReportFonts& fonts, const SealCheck* seal) {
  painter.setPen(Qt::black);
  PlainText title(fonts.Bold(22));
  PlaceText(painter, title, 237, 792, StoredText(ReportLoggerName(state)));
  PlainText heading(fonts.Bold(12));
  PlaceText(painter, heading, 55, 772, QStringLiteral("Logger Info:"));
  painter.setBrush(Qt::NoBrush);
  // QRectF wants the top edge, so the box's height is added to its bottom at 677 before the
  // conversion. The right edge is at 545, five points past TextRight.
  painter.drawRect(QRectF(50, PagePoint(677 + 90), 495, 90));

  PlainText label(fonts.Bold(10));
  PlaceText(painter, label, 55, 757, QStringLiteral("LOGGER_SN:"));
  PlaceText(painter, label, 55, 742, QStringLiteral("Begin Time:"));
  PlaceText(painter, label, 312, 742, QStringLiteral("End Time:"));
  PlaceText(painter, label, 55, 727, QStringLiteral("Number of Points:"));
  PlaceText(painter, label, 55, 712, QStringLiteral("Min:"));
  PlaceText(painter, label, 55, 697, QStringLiteral("Max:"));
  PlaceText(painter, label, 55, 682, QStringLiteral("Mean:"));

  PlainText value(fonts.Regular(10));
  PlaceText(painter, value, 150, 757, StoredText(ReportSerialNumber(state)));
  PlaceText(painter, value, 150, 742, Stamp(state, 0));
  const std::int32_t count = ReportReadingCount(state);
  PlaceText(painter, value, 407, 742, Stamp(state, count - 1));
  PlaceText(painter, value, 150, 727, QString::number(count));
  // These lines hold unit texts in their stored encoding and so go through StoredText; the time
  // stamps are plain ASCII and need no such step.
  PlaceText(painter, value, 150, 712, StoredText(ReportStatisticLine(state, ReportStatistic::Minimum)));
  PlaceText(painter, value, 150, 697, StoredText(ReportStatisticLine(state, ReportStatistic::Maximum)));
  PlaceText(painter, value, 150, 682, StoredText(ReportStatisticLine(state, ReportStatistic::Mean)));
  if (seal != nullptr && seal->state != SealState::NotSealed) DrawSeal(painter, *seal, fonts);
}

}  // namespace tarvin::render
