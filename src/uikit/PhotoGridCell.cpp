#include "uikit/PhotoGridCell.h"

#include "uikit/LineIcon.h"
#include "uikit/PhoneStyle.h"

#include <QPainter>

namespace parvello {

PhotoGridCell::PhotoGridCell(QWidget *parent) : CollectionViewCell(kReuseIdentifier, parent) {
  setCursor(Qt::PointingHandCursor);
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
}

void PhotoGridCell::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (thumbnail_.isNull()) {
    painter.fillRect(rect(), phone::panel());
    if (unreadable_) {
      const qreal side = qMin(width(), height()) / 3.0;
      LineIcon::paint(painter,
                      QRectF(QPointF(width() - side, height() - side) / 2, QSizeF(side, side)),
                      LineIcon::Close, phone::hintText());
    }
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(rect()), thumbnail_);
}

} // namespace parvello
