#include "editor/AdjustmentsTool.h"

#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "ui/AdjustCell.h"
#include "uikit/CollectionView.h"
#include "uikit/Label.h"
#include "uikit/PhoneStyle.h"
#include "uikit/Slider.h"

#include <QAbstractButton>

namespace parvello {

AdjustmentsTool::AdjustmentsTool(EditorDocument &document, QWidget *screen)
    : EditorTool(screen), document_(document),
      panel_(new EditorPanel(QStringLiteral("ADJUST"), true, screen)) {
  parameters_.adjustbtnArr = Catalogues::adjustbtnArr();
  parameters_.adjustbtntoggleArr = Catalogues::adjustbtntoggleArr();
  parameters_.adjustbtnTEXTArr = Catalogues::adjustbtnTEXTArr();

  // The tool's name and the shared slider, then the tiles.
  const int w = screen->width();
  QWidget *sliderRow = panel_->addArea(48, QStringLiteral("adjustSliderRow"));
  effectNameLbl_ = EditorWidgets::caption(QString(), sliderRow, 11);
  effectNameLbl_->setObjectName(QStringLiteral("effectNameLbl"));
  effectNameLbl_->setGeometry(20, 0, 100, 48);
  effectSlider_ = EditorWidgets::slider(QStringLiteral("effectSlider"), sliderRow);
  effectSlider_->setGeometry(120, 0, w - 140, 48);
  effectSlider_->setContinuous(false);
  adjustCollection_ = EditorWidgets::collection(
      QStringLiteral("adjustCollection"),
      panel_->addArea(80, QStringLiteral("adjustCollectionArea")), QSizeF(74, 69), 13);
  panel_->finish(EditorPanel::kHidden);

  // The slider starts on brightness, whose tile looks selected.
  const AdjustmentSetting &brightness = AdjustmentParameters::kSettings[0];
  effectSlider_->setRange(brightness.minimum, brightness.maximum);
  effectSlider_->setValue(parameters_.*brightness.value);
  effectNameLbl_->setText(QString::fromLatin1(brightness.name));
  parameters_.effectTag = 1;

  adjustCollection_->registerClass<AdjustCell>(AdjustCell::kReuseIdentifier);
  adjustCollection_->setDataSource(this);
  adjustCollection_->setDelegate(this);
  adjustCollection_->reloadData();

  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { adjustDone(); });
  connect(panel_->cancelButton(), &QAbstractButton::clicked, this, [this] { adjustCancel(); });
  connect(effectSlider_, &Slider::valueChanged, this,
          [this] { effectSliderChanged(effectSlider_); });
}

void AdjustmentsTool::open() {
  panel_->slideIn();
}

BottomConstraint *AdjustmentsTool::adjustViewBottomConstraint() const {
  return panel_->bottomConstraint();
}

void AdjustmentsTool::selectAdjustment(int index) {
  if (index < 0 || index >= int(AdjustmentParameters::kSettings.size()))
    return;
  const AdjustmentSetting &setting = AdjustmentParameters::kSettings[index];
  parameters_.adjustIndex = index;
  isAdjustTapped_ = true;
  effectSlider_->setRange(setting.minimum, setting.maximum);
  effectSlider_->setValue(parameters_.*setting.value); // shown at the nearer end when outside
  if (setting.continuous)
    effectSlider_->setContinuous(true);
  effectNameLbl_->setText(QString::fromLatin1(setting.name));
  parameters_.effectTag = index + 1;
  adjustCollection_->reloadData();
}

void AdjustmentsTool::effectSliderChanged(Slider *sender) {
  const int index = parameters_.effectTag - 1;
  if (index < 0 || index >= int(AdjustmentParameters::kSettings.size()))
    return;
  const double value = sender->value();
  if (renderer_) {
    const Image result = renderer_(document_.currentImg(), parameters_.effectTag, value);
    // A result that cannot be made leaves the canvas and backUpImg as they are.
    if (!result.isNull())
      document_.showPreview(result);
  }
  parameters_.*AdjustmentParameters::kSettings[index].value = value;
}

void AdjustmentsTool::adjustDone() {
  panel_->slideOut(EditorPanel::kHideMs);
  if (isAdjustTapped_)
    document_.commitWorkingImage();
  isAdjustTapped_ = false;
}

void AdjustmentsTool::adjustCancel() {
  panel_->slideOut(EditorPanel::kHideMs);
}

int AdjustmentsTool::numberOfItemsInSection(CollectionView *, int) {
  return int(parameters_.adjustbtnTEXTArr.size());
}

CollectionViewCell *AdjustmentsTool::cellForItemAtIndex(CollectionView *collectionView, int index) {
  auto *cell = static_cast<AdjustCell *>(
      collectionView->dequeueReusableCell(AdjustCell::kReuseIdentifier, index));
  const bool selected = index == parameters_.adjustIndex;
  cell->adjustImageView->setImage(Assets::image(selected
                                                    ? parameters_.adjustbtntoggleArr.value(index)
                                                    : parameters_.adjustbtnArr.value(index)));
  cell->adjustLblName->setTextColor(selected ? phone::accent() : QColor(Qt::white));
  cell->adjustLblName->setText(parameters_.adjustbtnTEXTArr.value(index));
  return cell;
}

void AdjustmentsTool::didSelectItemAtIndex(CollectionView *, int index) {
  selectAdjustment(index);
}

} // namespace parvello
