// Text laid out from its style record and drawn at any scale.
#include "canvas/StyledText.h"
#include "services/Assets.h"
#include "services/Catalogues.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

TextStyle bigLetters(const QString &text) {
  TextStyle style;
  style.text = text;
  style.font = Assets::font(Catalogues::kTextBoxFont, 120);
  style.fill = QColor(220, 30, 30);
  style.strokeColor = QColor(20, 40, 230);
  return style;
}

} // namespace

TEST(StyledText, MoreLinesMakeATallerFrameAtTheSamePointSize) {
  TextStyle style = bigLetters(QStringLiteral("one"));
  const StyledText one(style, 295);
  style.text = QStringLiteral("one\ntwo\nthree");
  const StyledText three(style, 295);
  ASSERT_EQ(three.lineRects().size(), 3);
  // Each line as tall as the single one: nothing shrinks.
  for (const QRectF &line : three.lineRects())
    EXPECT_NEAR(line.height(), one.lineRects().first().height(), 0.01);
  EXPECT_NEAR(three.frameSize().height(), 3 * one.frameSize().height(), 2);
  EXPECT_EQ(three.frameSize().width(), 295);
  EXPECT_EQ(three.style().pointSize(), 120);
}

TEST(StyledText, ANegativeStrokeKeepsTheFillWithTheOutlineAroundIt) {
  TextStyle style = bigLetters(QStringLiteral("I"));
  style.strokeWidth = -8; // 9.6 points around the glyph at 120 points
  const StyledText text(style, 200);
  const qreal scale = 2;
  const QImage picture = text.render(scale);
  ASSERT_FALSE(picture.isNull());

  // Where the glyph lies, from Qt's own outline of the same run.
  QPainterPath glyph;
  glyph.addText(QPointF(0, 0), StyledText::layoutFont(style), style.text);
  const QRectF line = text.lineRects().first();
  const QFontMetricsF metrics(StyledText::layoutFont(style));
  const qreal left = text.lineRects().first().left();
  glyph.translate(left, line.top() + metrics.ascent());
  const QRectF stem = glyph.boundingRect();
  ASSERT_GT(stem.width(), 8);
  const qreal m = text.margin();
  auto at = [&](QPointF pt) {
    return picture.pixelColor(((pt + QPointF(m, m)) * scale).toPoint());
  };

  // Inside the stem, away from its edges: the fill.
  const QColor inside = at(stem.center());
  EXPECT_EQ(inside, style.fill);
  // Beside the stem, within the stroke's reach: the stroke colour.
  const QColor beside = at(QPointF(stem.right() + 3, stem.center().y()));
  EXPECT_EQ(beside, style.strokeColor);
  // Beyond the reach: nothing.
  EXPECT_EQ(at(QPointF(stem.right() + 14, stem.center().y())).alpha(), 0);
}
