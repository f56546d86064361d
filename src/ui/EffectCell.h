#pragma once

#include "uikit/CollectionViewCell.h"
#include "uikit/ImageView.h"

namespace parvello {

// An effect thumbnail. The chosen effect wears a white 2-point border; the
// corners stay rounded by 5 points either way.
class EffectCell : public CollectionViewCell {
  Q_OBJECT
public:
  explicit EffectCell(QWidget *parent = nullptr);

  static inline const QString kReuseIdentifier = QStringLiteral("EffectCell");
  static constexpr qreal kCornerRadius = 5;
  static constexpr qreal kSelectedBorderWidth = 2;

  void setSelected(bool selected) override;

  ImageView *effectImageView;

protected:
  void resizeEvent(QResizeEvent *event) override;
};

} // namespace parvello
