// Texts laid out once and drawn again must give the painter's own pixels and
// bounding boxes, wherever the box falls and however the text is aligned.
#include "render/LaidOutText.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "render/GraphStyle.h"

namespace tarvin::render {
namespace {

// Draws each text, alignment and font on a pair of images, one through QPainter and one through
// DrawTextLine, then compares whole images; 10 texts, 6 alignments and 3 fonts make 180 pairs.
TEST(LaidOutText, DrawsAndMeasuresAsThePainter) {
  const QString texts[] = {QStringLiteral("12:00:00"), QStringLiteral(" 5.0"),  QStringLiteral("Sensor 1 "),
                           QStringLiteral("2024-01-31"), QStringLiteral("°C"), QStringLiteral("温度 T"),
                           QStringLiteral("…"), QStringLiteral("שלום 1"), QStringLiteral("two\nlines"),
                           QStringLiteral("tab\there")};
  const int alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignBottom, Qt::AlignCenter,
                            Qt::AlignRight | Qt::AlignTop, Qt::AlignHCenter | Qt::AlignBottom,
                            Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap};
  // The second box starts between pixels, and the third, 12 by 6.5, is too small for most of the
  // texts.
  const QRectF boxes[] = {QRectF(3.0, 4.0, 90.0, 20.0), QRectF(10.37, 7.81, 61.4, 13.3), QRectF(0.5, 30.25, 12.0, 6.5)};
  for (const QFont& font : {GraphFont(18.0), GraphFont(31.0, QFont::Thin), GraphFont(9.0)}) {
    for (const QString& text : texts) {
      for (const int alignment : alignments) {
        // Without this flag, text larger than its box would be cut at the edge.
        const int flags = alignment | Qt::TextDontClip;
        QImage painterOwn(128, 48, QImage::Format_RGB32);
        painterOwn.fill(QColor(225, 245, 225));
        // Copying after the fill gives both images the same size, format and background, so only
        // the text can make them differ.
        QImage laidOut = painterOwn.copy();
        QPainter own(&painterOwn);
        QPainter cached(&laidOut);
        for (QPainter* painter : {&own, &cached}) {
          painter->setFont(font);
          painter->setPen(Qt::black);
          painter->setRenderHint(QPainter::TextAntialiasing, true);
        }
        for (const QRectF& box : boxes) {
          // Antialiased edges blend with what is beneath, so both sides must draw equally often
          // and in the same order: three boxes, then the first again.
          own.drawText(box, flags, text);
          // Twice: the second drawing comes from what the first laid out.
          for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(TextLineBox(cached, box, flags, text), own.boundingRect(box, flags, text))
                << text.toStdString() << " flags " << flags << " pass " << pass;
          }
          DrawTextLine(cached, box, flags, text);
        }
        DrawTextLine(cached, boxes[0], flags, text);
        own.drawText(boxes[0], flags, text);
        // Both painters finish before their images are compared.
        own.end();
        cached.end();
        EXPECT_TRUE(painterOwn == laidOut) << text.toStdString() << " flags " << flags << " font " << font.pixelSize();
      }
    }
  }
}

}  // namespace
}  // namespace tarvin::render
