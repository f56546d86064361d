/*
 * Extends QLabel with its own text and background colours and an optional shrink-to-fit font for
 * single unwrapped lines of text. fittedFont scales the font down in proportion to the overflow,
 * never below the minimum scale factor. paintEvent uses that font only when shrinking applies;
 * otherwise it falls back to QLabel's painting.
 */
#include "uikit/Label.h"

#include <QFontMetricsF>
#include <QPainter>

namespace parvello {

Label::Label(QWidget *parent) : QLabel(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Pushes the default white into the palette so QLabel's own painting uses it too.
  setTextColor(textColor_);
}

Label::Label(const QString &text, QWidget *parent) : Label(parent) {
  setText(text);
}

void Label::setTextColor(const QColor &color) {
  textColor_ = color;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  p.setColor(QPalette::Text, color);
  setPalette(p);
  update();
}

void Label::setBackgroundColor(const QColor &color) {
  background_ = color;
  update();
}

void Label::setAdjustsFontSizeToFitWidth(bool shrinks) {
  shrinks_ = shrinks;
  update();
}

QFont Label::fittedFont() const {
  QFont f = font();
  if (!shrinks_ || text().isEmpty())
    return f;
  const qreal available = contentsRect().width();
  const qreal natural = QFontMetricsF(f).horizontalAdvance(text());
  // A zero advance is guarded here so the ratio below never divides by zero.
  if (natural <= available || natural <= 0)
    return f;
  const qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize();
  // A 17-point font whose text needs 200 of 100 available gets max(17 × 0.3, 17 × 100 / 200) = 8.5
  // points.
  const qreal scaled = std::max(size * minimumScale_, size * available / natural);
  if (f.pointSizeF() > 0)
    f.setPointSizeF(scaled);
  else
    f.setPixelSize(std::max(1, qFloor(scaled)));
  return f;
}

void Label::paintEvent(QPaintEvent *event) {
  if (background_.alpha() > 0) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
  }
  // Wrapped text, a pixmap or no shrinking use QLabel's painting; the background is already filled
  // by then.
  if (!shrinks_ || wordWrap() || !pixmap().isNull())
    return QLabel::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(fittedFont());
  painter.setPen(textColor_);
  painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

} // namespace parvello
