#include "editor/TextStickerView.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtMath>
#include <opencv2/imgproc.hpp>

namespace parvello {

namespace {

const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");
constexpr int kFitAttempts = 8;
constexpr qreal kMinimumFitScale = 0.2;

// Stroke widths are in percent of the point size, the pen is centred on
// the outline.
qreal strokePen(const TextStyle &style) {
  return std::abs(style.strokeWidth) / 100.0 * style.pointSize();
}

// A blurred, tinted copy of the picture's coverage.
QImage shadowOf(const QImage &picture, const QColor &colour, double opacity, double sigmaPx) {
  QImage shadow(picture.size(), QImage::Format_ARGB32_Premultiplied);
  const double alpha = std::clamp(opacity, 0.0, 1.0) * colour.alphaF();
  for (int y = 0; y < picture.height(); ++y) {
    const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
    auto *out = reinterpret_cast<QRgb *>(shadow.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const double a = qAlpha(in[x]) * alpha;
      out[x] = qRgba(int(colour.red() * a / 255 + 0.5), int(colour.green() * a / 255 + 0.5),
                     int(colour.blue() * a / 255 + 0.5), int(a + 0.5));
    }
  }
  if (sigmaPx > 0) {
    cv::Mat pixels(shadow.height(), shadow.width(), CV_8UC4, shadow.bits(),
                   size_t(shadow.bytesPerLine()));
    cv::GaussianBlur(pixels, pixels, cv::Size(0, 0), sigmaPx, sigmaPx, cv::BORDER_CONSTANT);
  }
  return shadow;
}

} // namespace

TextStickerView::TextStickerView(const QSizeF &frameSize, const TextStyle &style)
    : frameSize_(frameSize) {
  setStyle(style);
}

TextStickerView::~TextStickerView() = default;

QFont TextStickerView::layoutFont(const TextStyle &style) {
  QFont font = style.font;
  // Points are the canvas's units: the same size on every paint device.
  font.setPixelSize(qMax(1, qRound(style.pointSize())));
  font.setLetterSpacing(QFont::AbsoluteSpacing, style.kerning);
  // Emoji come from the colour emoji font before any other fallback, some
  // of which draw them as plain outlines.
  font.setFamilies({style.font.family(), kEmojiFamily});
  // Unhinted, so that the glyphs land in the same places at every scale.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

std::vector<std::unique_ptr<QTextLayout>> TextStickerView::layOut(const TextStyle &style,
                                                                  qreal width, qreal *height) {
  const QFont font = layoutFont(style);
  QTextOption option(style.alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  std::vector<std::unique_ptr<QTextLayout>> paragraphs;
  qreal y = 0;
  bool first = true;
  const QStringList texts = style.text.split(QLatin1Char('\n'));
  for (const QString &text : texts) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(width);
      if (!first)
        y += style.lineSpacing;
      first = false;
      line.setPosition(QPointF(0, y));
      y += line.height();
    }
    layout->endLayout();
    paragraphs.push_back(std::move(layout));
  }
  *height = y;
  return paragraphs;
}

qreal TextStickerView::fittingHeight(const TextStyle &style, qreal width) {
  qreal height = 0;
  layOut(style, width, &height);
  return std::ceil(height);
}

void TextStickerView::setStyle(const TextStyle &style) {
  style_ = style;
  // Text that outgrows the frame (more spacing, a larger font, a longer
  // text) shrinks until every line fits, as a phone label shrinks its font.
  fitScale_ = 1;
  qreal height = 0;
  paragraphs_ = layOut(style_, frameSize_.width(), &height);
  const qreal frameHeight = frameSize_.height();
  for (int attempt = 0; attempt < kFitAttempts && fitScale_ > kMinimumFitScale &&
                        height * fitScale_ > frameHeight + 0.5;
       ++attempt) {
    fitScale_ = std::max(kMinimumFitScale, frameHeight / height * 0.99);
    paragraphs_ = layOut(style_, frameSize_.width() / fitScale_, &height);
  }
  top_ = (frameHeight - height * fitScale_) / 2;
  cache_ = QImage();
  cacheScale_ = 0;
  update();
}

QList<QRectF> TextStickerView::lineRects() const {
  QList<QRectF> rects;
  for (const auto &layout : paragraphs_)
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QRectF r = layout->lineAt(i).naturalTextRect();
      rects << QRectF(r.x() * fitScale_, top_ + r.y() * fitScale_, r.width() * fitScale_,
                      r.height() * fitScale_);
    }
  return rects;
}

qreal TextStickerView::margin() const {
  qreal reach = strokePen(style_) / 2;
  if (style_.shadowOpacity > 0)
    reach += 3 * style_.shadowRadius +
             qMax(std::abs(style_.shadowOffset.x()), std::abs(style_.shadowOffset.y()));
  return std::ceil(reach) + 1;
}

void TextStickerView::drawText(QPainter *painter) const {
  const qreal pen = strokePen(style_);
  const bool fill = style_.strokeWidth <= 0;
  painter->save();
  painter->translate(0, top_);
  painter->scale(fitScale_, fitScale_);
  QPainterPath outline;
  for (const auto &layout : paragraphs_)
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QList<QGlyphRun> runs = layout->lineAt(i).glyphRuns();
      if (fill) {
        // Colour glyphs (emoji) keep their own colours.
        painter->setPen(style_.fill);
        for (const QGlyphRun &run : runs)
          painter->drawGlyphRun(QPointF(0, 0), run);
      }
      if (pen > 0)
        for (const QGlyphRun &run : runs) {
          const QRawFont font = run.rawFont();
          // Colour emoji are pictures without outlines; asking the emoji
          // font for outlines also spoils its later layouts.
          if (font.familyName() == kEmojiFamily)
            continue;
          const QList<quint32> glyphs = run.glyphIndexes();
          const QList<QPointF> positions = run.positions();
          for (qsizetype g = 0; g < glyphs.size(); ++g)
            outline.addPath(font.pathForGlyph(glyphs[g]).translated(positions[g]));
        }
    }
  // The outline is centred on the glyphs' edges, over the fill.
  if (pen > 0 && !outline.isEmpty())
    painter->strokePath(outline, QPen(style_.strokeColor, pen / fitScale_, Qt::SolidLine,
                                      Qt::RoundCap, Qt::RoundJoin));
  painter->restore();
}

QImage TextStickerView::render(qreal scale) const {
  const qreal m = margin();
  const QSizeF sizePt = frameSize_ + QSizeF(2 * m, 2 * m);
  const QSize sizePx(qCeil(sizePt.width() * scale), qCeil(sizePt.height() * scale));
  QImage picture(sizePx, QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull())
    return picture;
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(m, m);
    painter.fillRect(QRectF(QPointF(0, 0), frameSize_), style_.background);
    drawText(&painter);
  }
  if (style_.shadowOpacity <= 0 || style_.shadowColor.alpha() == 0)
    return picture;
  // The shadow of everything drawn, under it.
  const QImage shadow =
      shadowOf(picture, style_.shadowColor, style_.shadowOpacity, style_.shadowRadius / 2 * scale);
  QImage composed(sizePx, QImage::Format_ARGB32_Premultiplied);
  composed.fill(Qt::transparent);
  QPainter painter(&composed);
  painter.drawImage(style_.shadowOffset * scale, shadow);
  painter.drawImage(0, 0, picture);
  painter.end();
  return composed;
}

QRectF TextStickerView::boundingRect() const {
  return QRectF(QPointF(0, 0), frameSize_);
}

void TextStickerView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
  // Pixels per point where the label lands, whatever the rotation or flip.
  const QTransform world = painter->worldTransform();
  qreal scale = std::sqrt(std::abs(world.determinant()));
  if (painter->device())
    scale *= painter->device()->devicePixelRatioF();
  scale = std::max(0.25, std::ceil(scale * 8) / 8);
  if (cache_.isNull() || cacheScale_ != scale) {
    cache_ = render(scale);
    cacheScale_ = scale;
  }
  const qreal m = margin();
  painter->save();
  painter->setOpacity(painter->opacity() * std::clamp(style_.opacity, 0.0, 1.0));
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawImage(QRectF(QPointF(-m, -m), QSizeF(cache_.size()) / scale), cache_);
  painter->restore();
}

} // namespace parvello
