#pragma once

#include "uikit/CollectionViewCell.h"

#include <QImage>

class QAbstractButton;

namespace parvello {

// A square photo of the picker's grid: the thumbnail filling the cell, a
// quiet tile while it loads and a mark when the file can't be read. A draft
// shows when it was written under its picture and a delete button.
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
  // A line under the picture (a draft's date); empty shows none.
  void setCaption(const QString &caption);
  QString caption() const { return caption_; }
  // Shows the delete button, which reports deleteRequested.
  void setDeletable(bool deletable);
  QAbstractButton *deleteButton() const { return deleteButton_; }
  void prepareForReuse() override;

Q_SIGNALS:
  void deleteRequested();

protected:
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  QString path_;
  QImage thumbnail_;
  bool unreadable_ = false;
  QString caption_;
  QAbstractButton *deleteButton_;
};

} // namespace parvello
