#pragma once

#include "uikit/CollectionViewCell.h"
#include "uikit/ImageView.h"
#include "uikit/Label.h"

namespace parvello {

// A tool of the editor's tool menu: an icon above its title. The list fills
// in the icon, the title and its colour.
class MainBtnsCell : public CollectionViewCell {
  Q_OBJECT
public:
  explicit MainBtnsCell(QWidget *parent = nullptr);

  static inline const QString kReuseIdentifier = QStringLiteral("MainBtnsCell");

  ImageView *btnImageView;
  Label *btnTextLbl;

protected:
  void resizeEvent(QResizeEvent *event) override;
};

} // namespace parvello
