/*
 * Paints one tile of the picker's grid. While the thumbnail is null the tile is a plain panel,
 * with a cross centred on it when the photo is flagged unreadable. Otherwise the thumbnail covers
 * the whole cell, with an optional caption band along the bottom. The delete button is a child
 * kept in the top-right corner, and its clicks come out as deleteRequested. prepareForReuse clears
 * the path, thumbnail, caption and button, so a recycled cell shows nothing of its former item.
 */
#include "uikit/PhotoGridCell.h"

#include "uikit/IconButton.h"
#include "uikit/LineIcon.h"
#include "uikit/PhoneStyle.h"

#include <QPainter>

namespace parvello {

namespace {
// Side of the square delete button, in pixels.
constexpr int kDeleteSide = 28;
constexpr int kCaptionHeight = 18;
} // namespace

PhotoGridCell::PhotoGridCell(QWidget *parent)
    : CollectionViewCell(kReuseIdentifier, parent),
      deleteButton_(new IconButton(LineIcon::Close, QString(), this)) {
  setCursor(Qt::PointingHandCursor);
  deleteButton_->setToolTip(tr("Delete this draft"));
  deleteButton_->setAccessibleName(tr("Delete"));
  deleteButton_->hide();
  connect(deleteButton_, &QAbstractButton::clicked, this, &PhotoGridCell::deleteRequested);
}

void PhotoGridCell::setCaption(const QString &caption) {
  caption_ = caption;
  update();
}

void PhotoGridCell::setDeletable(bool deletable) {
  deleteButton_->setVisible(deletable);
}

void PhotoGridCell::resizeEvent(QResizeEvent *) {
  // Keeps the delete button in the top-right corner as the cell changes size.
  deleteButton_->setGeometry(width() - kDeleteSide, 0, kDeleteSide, kDeleteSide);
}

void PhotoGridCell::setPhoto(const QString &path, const QImage &thumbnail, bool unreadable) {
  path_ = path;
  thumbnail_ = thumbnail;
  unreadable_ = unreadable;
  setToolTip(path);
  update();
}

void PhotoGridCell::prepareForReuse() {
  setPhoto({}, {}, false);
  setCaption({});
  setDeletable(false);
}

void PhotoGridCell::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (thumbnail_.isNull()) {
    painter.fillRect(rect(), phone::panel());
    if (unreadable_) {
      // The mark is a third of the shorter side, centred. In a 120 × 120 cell it is 40 wide, at
      // (40, 40).
      const qreal side = qMin(width(), height()) / 3.0;
      LineIcon::paint(painter,
                      QRectF(QPointF(width() - side, height() - side) / 2, QSizeF(side, side)),
                      LineIcon::Close, phone::hintText());
    }
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Scales the thumbnail to the cell's rectangle without keeping its aspect ratio.
  painter.drawImage(QRectF(rect()), thumbnail_);
  if (caption_.isEmpty())
    return;
  const QRect band(0, height() - kCaptionHeight, width(), kCaptionHeight);
  painter.fillRect(band, QColor(0, 0, 0, 150));
  painter.setFont(phone::font(11));
  painter.setPen(Qt::white);
  // Elided to the width minus 4, which leaves about 2 px clear on each side.
  painter.drawText(band, Qt::AlignCenter,
                   painter.fontMetrics().elidedText(caption_, Qt::ElideRight, width() - 4));
}

} // namespace parvello
