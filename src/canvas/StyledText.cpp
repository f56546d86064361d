#include "canvas/StyledText.h"

#include "canvas/GlyphMasks.h"
#include "canvas/PictureDrawing.h"
#include "pixels/PixelBlend.h"
#include "pixels/PixelBufferPool.h"
#include "pixels/ScratchBuffer.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QtMath>
#include <opencv2/imgproc.hpp>

namespace parvello {

namespace {

constexpr int kDrawnScales = 2;
// Above this blur (in pixels) the shadow is blurred on a reduced copy.
constexpr double kShadowSigmaPx = 3;

// Stroke widths are in percent of the point size.
qreal strokePen(const TextStyle &style) {
  return std::abs(style.strokeWidth) / 100.0 * style.pointSize();
}

// A plane of one byte per pixel, all zeros, over memory the thread keeps
// between calls (a large fresh plane costs a page fault every 4 KiB).
struct ZeroPlane {
  ScratchBuffer memory;
  cv::Mat plane;
  explicit ZeroPlane(const QSize &size)
      : memory((size_t(size.width()) * size_t(size.height()) + 3) / 4),
        plane(size.height(), size.width(), CV_8UC1, memory.data()) {
    plane.setTo(0);
  }
};

// A row of one premultiplied colour, as the pixels lie in memory.
std::vector<QRgb> colourRow(const QColor &colour, int width) {
  return std::vector<QRgb>(size_t(width), qPremultiply(colour.rgba()));
}

// Lays `colour` over the picture where `coverage` says.
void layOver(QImage &picture, const cv::Mat &coverage, const QColor &colour) {
  const int width = picture.width();
  const std::vector<QRgb> source = colourRow(colour, width);
  for (int y = 0; y < picture.height(); ++y) {
    uchar *row = picture.scanLine(y);
    PixelBlend::normalRow(row, row, reinterpret_cast<const uint8_t *>(source.data()),
                          coverage.ptr<uchar>(y), 255, width);
  }
}

// Lays `colour` under the picture where `coverage` says: it shows only
// where the picture lets it through.
void layUnder(QImage &picture, const cv::Mat &coverage, const QColor &colour) {
  const int width = picture.width();
  const std::vector<QRgb> source = colourRow(colour, width);
  std::vector<QRgb> under(static_cast<size_t>(width));
  auto *bottom = reinterpret_cast<uint8_t *>(under.data());
  for (int y = 0; y < picture.height(); ++y) {
    std::fill(under.begin(), under.end(), 0);
    PixelBlend::normalRow(bottom, bottom, reinterpret_cast<const uint8_t *>(source.data()),
                          coverage.ptr<uchar>(y), 255, width);
    uchar *row = picture.scanLine(y);
    PixelBlend::normalRow(bottom, bottom, row, nullptr, 255, width);
    std::copy(under.begin(), under.end(), reinterpret_cast<QRgb *>(row));
  }
}

std::vector<std::unique_ptr<QTextLayout>> layOut(const TextStyle &style, qreal width,
                                                 qreal *height) {
  const QFont font = StyledText::layoutFont(style);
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

} // namespace

StyledText::StyledText(const TextStyle &style, qreal widthPt) : style_(style) {
  qreal height = 0;
  paragraphs_ = layOut(style_, widthPt, &height);
  frameSize_ = QSizeF(widthPt, std::max(1.0, std::ceil(height)));
}

StyledText::~StyledText() = default;

QFont StyledText::layoutFont(const TextStyle &style) {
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

qreal StyledText::fittingHeight(const TextStyle &style, qreal width) {
  qreal height = 0;
  layOut(style, width, &height);
  return std::max(1.0, std::ceil(height));
}

QList<QRectF> StyledText::lineRects() const {
  QList<QRectF> rects;
  for (const auto &layout : paragraphs_)
    for (int i = 0; i < layout->lineCount(); ++i)
      rects << layout->lineAt(i).naturalTextRect();
  return rects;
}

qreal StyledText::margin() const {
  // A negative stroke lies wholly outside the glyphs, a positive one half.
  const qreal pen = strokePen(style_);
  qreal reach = style_.strokeWidth < 0 ? pen : pen / 2;
  if (style_.shadowOpacity > 0)
    reach += 3 * style_.shadowRadius +
             qMax(std::abs(style_.shadowOffset.x()), std::abs(style_.shadowOffset.y()));
  return std::ceil(reach) + 1;
}

void StyledText::drawColourGlyphs(QPainter &painter) const {
  for (const auto &layout : paragraphs_)
    for (int i = 0; i < layout->lineCount(); ++i)
      for (const QGlyphRun &run : layout->lineAt(i).glyphRuns())
        if (run.rawFont().familyName() == kEmojiFamily)
          painter.drawGlyphRun(QPointF(0, 0), run);
}

void StyledText::stampGlyphs(cv::Mat &glyphs, cv::Mat *outer, int side, qreal scale,
                             QPointF originPx) const {
  for (const auto &layout : paragraphs_)
    for (int i = 0; i < layout->lineCount(); ++i)
      for (const QGlyphRun &run : layout->lineAt(i).glyphRuns()) {
        const QRawFont font = run.rawFont();
        if (font.familyName() == kEmojiFamily)
          continue;
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < indexes.size() && g < positions.size(); ++g) {
          const QPointF origin = originPx + positions[g] * scale;
          QPoint at;
          GlyphMasks::stampMax(glyphs, *GlyphMasks::mask(font, indexes[g], scale, origin, 1, &at),
                               at);
          if (outer)
            GlyphMasks::stampMax(*outer,
                                 *GlyphMasks::mask(font, indexes[g], scale, origin, side, &at), at);
        }
      }
}

bool StyledText::hasColourGlyphs() const {
  for (const auto &layout : paragraphs_)
    for (int i = 0; i < layout->lineCount(); ++i)
      for (const QGlyphRun &run : layout->lineAt(i).glyphRuns())
        if (run.rawFont().familyName() == kEmojiFamily)
          return true;
  return false;
}

QImage StyledText::render(qreal scale) const {
  const qreal m = margin();
  const QSizeF sizePt = frameSize_ + QSizeF(2 * m, 2 * m);
  const QSize sizePx(qCeil(sizePt.width() * scale), qCeil(sizePt.height() * scale));
  QImage picture = PixelBufferPool::shared().image(sizePx);
  if (picture.isNull())
    return {};
  const double pen = strokePen(style_) * scale;
  ZeroPlane glyphPlane(sizePx), outerPlane(pen > 0 ? sizePx : QSize(0, 0));
  cv::Mat &glyphs = glyphPlane.plane, &outer = outerPlane.plane;
  picture.fill(Qt::transparent);
  auto prepare = [&](QPainter &painter) {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(m, m);
  };
  if (style_.background.alpha() > 0) {
    QPainter background(&picture);
    prepare(background);
    background.fillRect(QRectF(QPointF(0, 0), frameSize_), style_.background);
  }

  // The glyphs' coverage, and for a stroke around them the coverage grown
  // by the stroke's disc, stamped glyph by glyph.
  const int side = pen > 0 ? 2 * int(std::ceil(style_.strokeWidth < 0 ? pen : pen / 2)) + 1 : 1;
  stampGlyphs(glyphs, pen > 0 ? &outer : nullptr, side, scale, QPointF(m, m) * scale);
  if (pen > 0 && style_.strokeWidth < 0) {
    // Fill and stroke: the outline lies around the glyphs, which keep
    // their fill.
    layOver(picture, outer, style_.strokeColor);
    layOver(picture, glyphs, style_.fill);
  } else if (pen > 0) {
    // Stroke only: the outline is centred on the glyphs' edges.
    ZeroPlane inner(sizePx);
    cv::erode(glyphs, inner.plane,
              cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(side, side)));
    cv::subtract(outer, inner.plane, outer);
    layOver(picture, outer, style_.strokeColor);
  } else {
    layOver(picture, glyphs, style_.fill);
  }
  if (hasColourGlyphs()) {
    QPainter colour(&picture);
    prepare(colour);
    drawColourGlyphs(colour);
  }
  if (style_.shadowOpacity <= 0 || style_.shadowColor.alpha() == 0)
    return picture;

  // The shadow of everything drawn, blurred, offset and under it.
  const QPoint offset = (style_.shadowOffset * scale).toPoint();
  // The glyph plane's memory serves the shadow.
  cv::Mat shadow = glyphs;
  shadow.setTo(0);
  const cv::Rect from(std::max(0, -offset.x()), std::max(0, -offset.y()),
                      sizePx.width() - std::abs(offset.x()),
                      sizePx.height() - std::abs(offset.y()));
  if (from.width > 0 && from.height > 0) {
    const cv::Mat pixels(sizePx.height(), sizePx.width(), CV_8UC4, picture.bits(),
                         size_t(picture.bytesPerLine()));
    cv::Mat to =
        shadow(cv::Rect(std::max(0, offset.x()), std::max(0, offset.y()), from.width, from.height));
    const int alphaToAlpha[] = {3, 0}; // B, G, R, A in memory
    const cv::Mat shown = pixels(from);
    cv::mixChannels(&shown, 1, &to, 1, alphaToAlpha, 1);
  }
  // A soft shadow is blurred on a reduced copy: the same at every scale,
  // for a fraction of the work.
  const double sigma = style_.shadowRadius / 2 * scale;
  const int reduce = std::max(1, int(sigma / kShadowSigmaPx));
  if (reduce > 1) {
    cv::Mat small;
    cv::resize(shadow, small, cv::Size(), 1.0 / reduce, 1.0 / reduce, cv::INTER_AREA);
    cv::GaussianBlur(small, small, cv::Size(0, 0), sigma / reduce);
    cv::resize(small, shadow, shadow.size(), 0, 0, cv::INTER_LINEAR);
  } else if (sigma > 0) {
    cv::GaussianBlur(shadow, shadow, cv::Size(0, 0), sigma);
  }
  QColor tint = style_.shadowColor;
  tint.setAlphaF(float(tint.alphaF() * std::clamp(style_.shadowOpacity, 0.0, 1.0)));
  layUnder(picture, shadow, tint);
  return picture;
}

qreal StyledText::drawnScale(qreal landedScale) {
  // Drawn again only when the landed scale changes by an eighth.
  return std::max(0.25, std::ceil(landedScale * 8) / 8);
}

QImage StyledText::picture(qreal landedScale) const {
  const qreal scale = drawnScale(landedScale);
  // One drawing at a time: the layouts are shared.
  QMutexLocker lock(&mutex_);
  for (const auto &[drawnScale, drawnPicture] : drawn_)
    if (drawnScale == scale)
      return drawnPicture;
  const QImage picture = render(scale);
  if (drawn_.size() >= kDrawnScales)
    drawn_.removeFirst();
  drawn_.append({scale, picture});
  return picture;
}

void StyledText::paint(QPainter &painter) const {
  const qreal landed = PictureDrawing::landedScale(painter);
  const QImage drawn = picture(landed);
  const qreal m = margin();
  painter.save();
  painter.setOpacity(painter.opacity() * std::clamp(style_.opacity, 0.0, 1.0));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(-m, -m), QSizeF(drawn.size()) / drawnScale(landed)), drawn);
  painter.restore();
}

} // namespace parvello
