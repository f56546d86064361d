/*
 * Paints one album chip as a rounded pill with a middle-elided title: accent fill and no outline
 * when selected, panel fill with an outline otherwise. widthFor gives the width a chip needs for a
 * title, capped so long titles are elided.
 */
#include "uikit/AlbumChipCell.h"

#include "uikit/PhoneStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace parvello {

namespace {
constexpr qreal kPadding = 14;
constexpr qreal kMaxTextWidth = 180;
} // namespace

AlbumChipCell::AlbumChipCell(QWidget *parent) : CollectionViewCell(kReuseIdentifier, parent) {
  setCursor(Qt::PointingHandCursor);
}

void AlbumChipCell::setTitle(const QString &title, const QString &toolTip) {
  title_ = title;
  setToolTip(toolTip);
  update();
}

void AlbumChipCell::setSelected(bool selected) {
  CollectionViewCell::setSelected(selected);
  update();
}

qreal AlbumChipCell::widthFor(const QString &title) {
  const QFontMetricsF metrics(phone::font(13));
  // Text width is capped at 180 points, plus 14 on each side, so a 250-point title gives a
  // 208-point chip.
  return qMin(metrics.horizontalAdvance(title), kMaxTextWidth) + 2 * kPadding;
}

void AlbumChipCell::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-point inset puts the 1-point outline on whole pixels and keeps it inside the widget;
  // a radius of half the height makes the round ends.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(isSelected() ? Qt::NoPen : QPen(phone::outline(), 1));
  painter.setBrush(isSelected() ? phone::accent() : phone::panel());
  painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.setFont(phone::font(13));
  painter.setPen(phone::text());
  const QRectF textRect = QRectF(rect()).adjusted(kPadding, 0, -kPadding, 0);
  const QString shown =
      painter.fontMetrics().elidedText(title_, Qt::ElideMiddle, int(textRect.width()) + 1);
  painter.drawText(textRect, Qt::AlignCenter, shown);
}

} // namespace parvello
