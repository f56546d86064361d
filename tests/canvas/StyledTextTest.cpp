// Text laid out from its style record and drawn at any scale.
#include "canvas/StyledText.h"
#include "services/Assets.h"
#include "services/Catalogues.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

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

namespace {

// The alpha of a picture as one plane.
cv::Mat alphaOf(const QImage &picture) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  cv::Mat alpha(argb.height(), argb.width(), CV_8UC1);
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x)
      alpha.at<uchar>(y, x) = uchar(qAlpha(argb.pixel(x, y)));
  return alpha;
}

// Every glyph of the text filled from its outline at its exact place, as
// one path, the way the text is drawn when its glyphs are not kept.
cv::Mat outlinesFilled(const StyledText &text, qreal scale, QSize sizePx) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  qreal y = 0;
  const QFont font = StyledText::layoutFont(text.style());
  for (const QString &paragraph : text.style().text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font);
    QTextOption option(text.style().alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(text.frameSize().width());
      line.setPosition(QPointF(0, y));
      y += line.height() + text.style().lineSpacing;
    }
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns())
      for (qsizetype g = 0; g < run.glyphIndexes().size(); ++g)
        path.addPath(
            run.rawFont().pathForGlyph(run.glyphIndexes()[g]).translated(run.positions()[g]));
  }
  QImage coverage(sizePx, QImage::Format_ARGB32_Premultiplied);
  coverage.fill(Qt::transparent);
  QPainter painter(&coverage);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  painter.translate(text.margin(), text.margin());
  painter.fillPath(path, Qt::black);
  painter.end();
  return alphaOf(coverage);
}

TextStyle plainBlack(const QString &text, qreal size) {
  TextStyle style;
  style.text = text;
  style.font = Assets::font(Catalogues::kTextBoxFont, size);
  style.fill = Qt::black;
  return style;
}

} // namespace

// Glyphs are stamped from kept masks: at small and large scales, fractional
// ones included, the text covers the same pixels as its outlines filled in
// place (glyphs within an eighth of a pixel along the line, baselines on
// whole pixels).
TEST(StyledText, StampedGlyphsCoverWhatTheirOutlinesCover) {
  for (const qreal scale : {1.0, 1.375, 3.0, 8.125}) {
    SCOPED_TRACE(scale);
    const StyledText text(plainBlack(QStringLiteral("Wavy jumps\nof 17 quick foxes"), 30), 240);
    const QImage picture = text.render(scale);
    ASSERT_FALSE(picture.isNull());
    const cv::Mat drawn = alphaOf(picture);
    const cv::Mat expected = outlinesFilled(text, scale, picture.size());
    const double ink = cv::sum(expected)[0];
    ASSERT_GT(ink, 255.0 * 200 * scale * scale);
    // The same ink, in the same places: the difference is a seam along
    // glyph edges under a pixel wide, so its share of the ink shrinks as the
    // glyphs grow.
    EXPECT_NEAR(cv::sum(drawn)[0] / ink, 1.0, 0.01);
    cv::Mat difference;
    cv::absdiff(drawn, expected, difference);
    EXPECT_LT(cv::sum(difference)[0] / ink, 0.3 / scale);
    // Smoothed over a pixel or two, the two are alike everywhere.
    cv::Mat a, b;
    cv::blur(drawn, a, cv::Size(5, 5));
    cv::blur(expected, b, cv::Size(5, 5));
    cv::absdiff(a, b, difference);
    double worst = 0;
    cv::minMaxLoc(difference, nullptr, &worst);
    EXPECT_LT(worst, 40);
  }
}

// The outline around the glyphs, grown glyph by glyph, is the whole text's
// coverage grown by the stroke's disc, where letters touch too.
TEST(StyledText, TheOutlineIsTheWholeTextGrownByTheStroke) {
  for (const qreal scale : {1.0, 3.0}) {
    SCOPED_TRACE(scale);
    TextStyle style = plainBlack(QStringLiteral("Offline ffi WW"), 48);
    style.kerning = -4; // letters overlap
    const StyledText plain(style, 400);
    style.strokeWidth = -8;
    style.strokeColor = Qt::black;
    style.fill = Qt::transparent;
    const StyledText stroked(style, 400);
    // The stroked picture has the wider margin; take the plain glyphs into
    // its frame.
    const QImage outlined = stroked.render(scale);
    const cv::Mat glyphs = alphaOf(plain.render(scale));
    const int shift = int(std::lround((stroked.margin() - plain.margin()) * scale));
    cv::Mat placed(outlined.height(), outlined.width(), CV_8UC1, cv::Scalar(0));
    glyphs.copyTo(placed(cv::Rect(shift, shift, glyphs.cols, glyphs.rows)));
    const double pen = 8 / 100.0 * 48 * scale;
    const int side = 2 * int(std::ceil(pen)) + 1;
    cv::Mat grown;
    cv::dilate(placed, grown, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(side, side)));
    cv::Mat difference;
    cv::absdiff(alphaOf(outlined), grown, difference);
    double worst = 0;
    cv::minMaxLoc(difference, nullptr, &worst);
    EXPECT_LE(worst, 1);
  }
}
