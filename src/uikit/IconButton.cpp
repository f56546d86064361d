/*
 * Paints an icon button with an optional caption. Layout is worked out on each paint from the
 * widget's size: the caption sits on a fixed line near the bottom, the icon's disc just above it
 * (or centred when there is no caption), and the icon inside the disc. Artwork, when set, replaces
 * the line glyph; pressing fades the icon and caption and darkens a prominent disc.
 */
#include "uikit/IconButton.h"

#include "uikit/PhoneStyle.h"

#include <QPainter>

namespace parvello {

IconButton::IconButton(LineIcon::Glyph glyph, const QString &caption, QWidget *parent)
    : QAbstractButton(parent), glyph_(glyph) {
  setText(caption);
  setCursor(Qt::PointingHandCursor);
  // A press never takes the keyboard focus from another widget.
  setFocusPolicy(Qt::NoFocus);
}

void IconButton::setGlyph(LineIcon::Glyph glyph) {
  glyph_ = glyph;
  update();
}

void IconButton::setArtwork(const Image &artwork) {
  artwork_ = artwork;
  update();
}

void IconButton::setProminent(bool prominent) {
  prominent_ = prominent;
  update();
}

void IconButton::setIconSize(int sizePt) {
  iconSize_ = sizePt;
  update();
}

void IconButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const bool hasCaption = !text().isEmpty();
  const int captionHeight = hasCaption ? 16 : 0;
  // A prominent disc is 22 points wider than the icon, leaving 11 around it.
  const qreal disc = prominent_ ? iconSize_ + 22 : iconSize_;
  // Captions of a row of buttons share one line, whatever sits above them.
  const qreal bottomMargin = hasCaption ? 8 : 0;
  const qreal captionTop = height() - captionHeight - bottomMargin;
  // With a caption and height 80: caption top 80 − 16 − 8 = 56, and a 26-point disc starts at 56 −
  // 4 − 26 = 26.
  const qreal discTop = hasCaption ? captionTop - 4 - disc : (height() - disc) / 2;
  const QRectF discRect((width() - disc) / 2, discTop, disc, disc);
  // The icon is centred in the disc, inset equally on each side.
  const QRectF iconRect =
      discRect.marginsRemoved(QMarginsF((disc - iconSize_) / 2, (disc - iconSize_) / 2,
                                        (disc - iconSize_) / 2, (disc - iconSize_) / 2));
  QColor ink = isEnabled() ? phone::text() : phone::secondaryText();
  if (isDown())
    ink.setAlphaF(0.55);
  if (prominent_) {
    QColor fill = phone::accent();
    if (isDown())
      fill = fill.darker(120);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(discRect);
  }
  // Artwork takes precedence; the glyph is drawn only while the artwork is null.
  if (!artwork_.isNull()) {
    painter.setOpacity(isDown() ? 0.55 : 1.0);
    QSizeF fitted = artwork_.sizePt();
    // The artwork is scaled to fit the icon square with its aspect kept, then centred in it.
    fitted.scale(iconRect.size(), Qt::KeepAspectRatio);
    painter.drawImage(
        QRectF(iconRect.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted),
        artwork_.qimage());
    painter.setOpacity(1.0);
  } else {
    LineIcon::paint(painter, iconRect, glyph_, ink);
  }
  if (hasCaption) {
    painter.setFont(phone::font(11));
    painter.setPen(isDown() ? phone::secondaryText() : phone::iconTint());
    painter.drawText(QRectF(0, captionTop, width(), captionHeight), Qt::AlignHCenter | Qt::AlignTop,
                     text());
  }
}

} // namespace parvello
