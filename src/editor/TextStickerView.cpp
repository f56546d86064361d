#include "editor/TextStickerView.h"

#include <QGlyphRun>
#include <QPainter>
#include <QtMath>
#include <opencv2/imgproc.hpp>

namespace parvello {

namespace {

constexpr int kFitAttempts = 8;
constexpr qreal kMinimumFitScale = 0.2;

// Stroke widths are in percent of the point size, the pen is centred on
// the outline.
qreal strokePen(const TextStyle &style) {
  return std::abs(style.strokeWidth) / 100.0 * style.pointSize();
}

// The alpha of an Alpha8 or premultiplied ARGB32 picture as one plane.
cv::Mat alphaPlane(const QImage &picture) {
  if (picture.format() == QImage::Format_Alpha8)
    return cv::Mat(picture.height(), picture.width(), CV_8UC1,
                   const_cast<uchar *>(picture.constBits()), size_t(picture.bytesPerLine()));
  const cv::Mat pixels(picture.height(), picture.width(), CV_8UC4,
                       const_cast<uchar *>(picture.constBits()), size_t(picture.bytesPerLine()));
  cv::Mat alpha;
  cv::extractChannel(pixels, alpha, 3); // B, G, R, A in memory
  return alpha;
}

enum class Layer { Over, Under };

// x / 255, rounded, for 0 ≤ x ≤ 255 × 255.
inline int div255(int x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Lays `colour` over (or under) the picture where `coverage` says, in
// premultiplied pixels.
void blendCoverage(QImage &picture, const cv::Mat &coverage, const QColor &colour,
                   Layer layer = Layer::Over) {
  const QRgb premultiplied = qPremultiply(colour.rgba());
  const int source[4] = {qBlue(premultiplied), qGreen(premultiplied), qRed(premultiplied),
                         qAlpha(premultiplied)};
  const int width = picture.width();
  for (int y = 0; y < picture.height(); ++y) {
    uchar *row = picture.scanLine(y); // B, G, R, A in memory
    const uchar *cover = coverage.ptr<uchar>(y);
    for (int x = 0; x < width; ++x, row += 4) {
      const int c = cover[x];
      // Nothing to lay, or nothing shows through from underneath.
      if (c == 0 || (layer == Layer::Under && row[3] == 255))
        continue;
      if (layer == Layer::Over && c == 255 && source[3] == 255) {
        for (int k = 0; k < 4; ++k)
          row[k] = uchar(source[k]);
        continue;
      }
      // Top over bottom: top + bottom × (1 − top alpha).
      int top[4], bottom[4];
      for (int k = 0; k < 4; ++k) {
        const int from = div255(source[k] * c);
        top[k] = layer == Layer::Over ? from : row[k];
        bottom[k] = layer == Layer::Over ? row[k] : from;
      }
      const int keep = 255 - top[3];
      for (int k = 0; k < 4; ++k)
        row[k] = uchar(top[k] + div255(bottom[k] * keep));
    }
  }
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

void TextStickerView::drawGlyphs(QPainter *painter, bool colourGlyphs) const {
  painter->translate(0, top_);
  painter->scale(fitScale_, fitScale_);
  for (const auto &layout : paragraphs_)
    for (int i = 0; i < layout->lineCount(); ++i)
      for (const QGlyphRun &run : layout->lineAt(i).glyphRuns())
        if ((run.rawFont().familyName() == kEmojiFamily) == colourGlyphs)
          painter->drawGlyphRun(QPointF(0, 0), run);
}

QImage TextStickerView::render(qreal scale) const {
  QImage picture;
  renderInto(picture, scale);
  return picture;
}

void TextStickerView::renderInto(QImage &picture, qreal scale) const {
  const qreal m = margin();
  const QSizeF sizePt = frameSize_ + QSizeF(2 * m, 2 * m);
  const QSize sizePx(qCeil(sizePt.width() * scale), qCeil(sizePt.height() * scale));
  // The buffers are kept from the last time at the same size.
  if (picture.size() != sizePx || picture.format() != QImage::Format_ARGB32_Premultiplied)
    picture = QImage(sizePx, QImage::Format_ARGB32_Premultiplied);
  if (coverage_.size() != sizePx)
    coverage_ = QImage(sizePx, QImage::Format_Alpha8);
  if (picture.isNull() || coverage_.isNull()) {
    picture = QImage();
    return;
  }
  picture.fill(Qt::transparent);
  coverage_.fill(Qt::transparent);
  auto prepare = [&](QPainter &painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(m, m);
  };
  {
    QPainter glyphs(&coverage_);
    prepare(glyphs);
    glyphs.setPen(Qt::black);
    drawGlyphs(&glyphs, false);
    QPainter background(&picture);
    prepare(background);
    background.fillRect(QRectF(QPointF(0, 0), frameSize_), style_.background);
  }

  // The outline is centred on the glyphs' edges: it reaches half its width
  // out of them and half into them, over the fill.
  const cv::Mat glyphs = alphaPlane(coverage_);
  const double reach = strokePen(style_) / 2 * scale;
  if (reach > 0) {
    const int side = 2 * int(std::ceil(reach)) + 1;
    const cv::Mat disc = cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(side, side));
    cv::dilate(glyphs, outer_, disc);
    cv::erode(glyphs, inner_, disc);
    if (style_.strokeWidth < 0) {
      blendCoverage(picture, outer_, style_.strokeColor);
      blendCoverage(picture, inner_, style_.fill);
    } else {
      cv::subtract(outer_, inner_, outer_);
      blendCoverage(picture, outer_, style_.strokeColor);
    }
  } else {
    blendCoverage(picture, glyphs, style_.fill);
  }
  {
    QPainter colour(&picture);
    prepare(colour);
    drawGlyphs(&colour, true);
  }
  if (style_.shadowOpacity <= 0 || style_.shadowColor.alpha() == 0)
    return;

  // The shadow of everything drawn, blurred, offset and under it.
  const QPoint offset = (style_.shadowOffset * scale).toPoint();
  outer_.create(sizePx.height(), sizePx.width(), CV_8UC1);
  outer_.setTo(0);
  const cv::Rect from(std::max(0, -offset.x()), std::max(0, -offset.y()),
                      sizePx.width() - std::abs(offset.x()),
                      sizePx.height() - std::abs(offset.y()));
  if (from.width > 0 && from.height > 0)
    alphaPlane(picture)(from).copyTo(outer_(
        cv::Rect(std::max(0, offset.x()), std::max(0, offset.y()), from.width, from.height)));
  cv::GaussianBlur(outer_, outer_, cv::Size(0, 0), style_.shadowRadius / 2 * scale);
  QColor tint = style_.shadowColor;
  tint.setAlphaF(float(tint.alphaF() * std::clamp(style_.shadowOpacity, 0.0, 1.0)));
  blendCoverage(picture, outer_, tint, Layer::Under);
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
    renderInto(cache_, scale);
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
