#pragma once

#include "uikit/CollectionViewCell.h"

namespace parvello {

// One album in the picker's row of albums: its title on a pill, filled with
// the accent colour when it is the open album.
class AlbumChipCell : public CollectionViewCell {
  Q_OBJECT
public:
  static inline const QString kReuseIdentifier = QStringLiteral("AlbumChipCell");

  explicit AlbumChipCell(QWidget *parent = nullptr);

  QString title() const { return title_; }
  void setTitle(const QString &title, const QString &toolTip);
  void setSelected(bool selected) override;

  // The width a chip needs for `title`.
  static qreal widthFor(const QString &title);
  static constexpr qreal kHeight = 30;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QString title_;
};

} // namespace parvello
