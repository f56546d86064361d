#pragma once

#include "uikit/CollectionViewCell.h"
#include "uikit/ImageView.h"
#include "uikit/Label.h"

namespace parvello {

// An adjustment tool tile: an icon above its title. The list fills in the
// icon, the title and its colour.
class AdjustCell : public CollectionViewCell {
  Q_OBJECT
public:
  explicit AdjustCell(QWidget *parent = nullptr);

  static inline const QString kReuseIdentifier = QStringLiteral("AdjustCell");

  ImageView *adjustImageView;
  Label *adjustLblName;

protected:
  void resizeEvent(QResizeEvent *event) override;
};

} // namespace parvello
