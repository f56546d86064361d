#pragma once

#include "uikit/CollectionViewCell.h"

#include <QImage>

namespace parvello {

// A square photo of the picker's grid: the thumbnail filling the cell, a
// quiet tile while it loads and a mark when the file can't be read.
class PhotoGridCell : public CollectionViewCell {
  Q_OBJECT
public:
  static inline const QString kReuseIdentifier = QStringLiteral("PhotoGridCell");

  explicit PhotoGridCell(QWidget *parent = nullptr);

  QString path() const { return path_; }
  QImage thumbnail() const { return thumbnail_; }
  bool isUnreadable() const { return unreadable_; }

  // Shows the photo at `path` with its thumbnail (null while it loads).
  void setPhoto(const QString &path, const QImage &thumbnail, bool unreadable);
  void prepareForReuse() override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString path_;
  QImage thumbnail_;
  bool unreadable_ = false;
};

} // namespace parvello
