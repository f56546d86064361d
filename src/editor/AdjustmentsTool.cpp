/*
 * Drives the adjustments panel: one shared slider above a row of tiles, with each adjustment's
 * last value kept in AdjustmentParameters. Picking a tile retunes the slider to that adjustment's
 * range and stored value. Each slider change renders the selected adjustment from the document's
 * preview base on a BackgroundRender, and the result is shown only if no newer change has come.
 * Done passes the latest request, its preview and the preview's base to FullResolutionCommit, and
 * Cancel restores the current image. Both end in forgetPending.
 */
#include "editor/AdjustmentsTool.h"

#include "editor/BackgroundRender.h"
#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/FullResolutionCommit.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "ui/AdjustCell.h"
#include "uikit/CollectionView.h"
#include "uikit/Label.h"
#include "uikit/PhoneStyle.h"
#include "uikit/Slider.h"

#include <QAbstractButton>

namespace parvello {

AdjustmentsTool::AdjustmentsTool(EditorDocument &document, QWidget *screen)
    : EditorTool(screen), document_(document), render_(new BackgroundRender(this)),
      commit_(new FullResolutionCommit(document, screen)),
      panel_(new EditorPanel(QStringLiteral("ADJUST"), true, screen)) {
  // Sizes in pixels are given for the canvas; a photo of more pixels gets
  // them scaled up.
  const double canvasWidthPx = screen->width() * DeviceProfile::current().scale;
  // The canvas width is captured once at construction. Each call derives detailScale from the size
  // of the photo it is given, so a small preview base and the full photo get different scales from
  // the same lambda.
  renderer_ = [canvasWidthPx](const Image &photo, Adjustment adjustment, double value) {
    return AdjustmentTable::render(photo, adjustment, value,
                                   AdjustmentTable::detailScale(photo.sizePx(), canvasWidthPx));
  };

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
  const AdjustmentEntry &brightness = AdjustmentTable::entry(Adjustment::Brightness);
  effectSlider_->setRange(brightness.minimum, brightness.maximum);
  // parameters_ was filled from each table entry's start value, so this shows brightness's start
  // value.
  effectSlider_->setValue(parameters_.value(Adjustment::Brightness));
  effectNameLbl_->setText(QString::fromLatin1(brightness.label));

  adjustCollection_->registerClass<AdjustCell>(AdjustCell::kReuseIdentifier);
  // The tile count is taken from the title list filled above, so the catalogues must be loaded
  // before reloadData.
  adjustCollection_->setDataSource(this);
  adjustCollection_->setDelegate(this);
  adjustCollection_->reloadData();

  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { adjustDone(); });
  connect(panel_->cancelButton(), &QAbstractButton::clicked, this, [this] { adjustCancel(); });
  connect(effectSlider_, &Slider::valueChanged, this,
          [this] { effectSliderChanged(effectSlider_); });
}

bool AdjustmentsTool::isBusy() const {
  return commit_->isBusy();
}

void AdjustmentsTool::open() {
  panel_->slideIn();
}

BottomConstraint *AdjustmentsTool::adjustViewBottomConstraint() const {
  return panel_->bottomConstraint();
}

void AdjustmentsTool::selectAdjustment(Adjustment adjustment) {
  const AdjustmentEntry &entry = AdjustmentTable::entry(adjustment);
  parameters_.selected = adjustment;
  effectSlider_->setRange(entry.minimum, entry.maximum);
  effectSlider_->setValue(parameters_.value(adjustment)); // shown at the nearer end when outside
  if (entry.continuous)
    effectSlider_->setContinuous(true);
  effectNameLbl_->setText(QString::fromLatin1(entry.label));
  // Reloading redraws every tile, so the highlight moves to the new selection.
  adjustCollection_->reloadData();
}

void AdjustmentsTool::effectSliderChanged(Slider *sender) {
  const double value = sender->value();
  parameters_.value(parameters_.selected) = value;
  // The request is captured by value, so a later slider move cannot change what an earlier render
  // computes.
  const Request request{parameters_.selected, value};
  request_ = request;
  // The previous preview is dropped at once. Until the new one arrives, Done has the request but
  // no matching preview.
  latestResult_ = Image();
  isAdjustTapped_ = true;
  // Always from the committed photo: adjustments never chain within a visit.
  const Image base = document_.previewBase();
  // renderer_ is copied into the work, so setRenderer during a render does not affect it. base
  // goes into both lambdas so that the stored preview stays paired with the image it was made
  // from.
  render_->render([renderer = renderer_, base,
                   request] { return renderer(base, request.adjustment, request.value); },
                  [this, base](const Image &result) {
                    // A result that cannot be made leaves the canvas and backUpImg as they are.
                    if (result.isNull())
                      return;
                    latestResult_ = result;
                    latestBase_ = base;
                    document_.showPreview(result);
                  });
}

bool AdjustmentsTool::isRendering() const {
  return render_->isBusy();
}

void AdjustmentsTool::adjustDone() {
  panel_->slideOut(EditorPanel::kHideMs);
  // With no request, Done only hides the panel. With one, the commit gets a function that redoes
  // the adjustment on any photo, plus the latest preview and its base. The preview may be null if
  // it had not arrived yet.
  if (request_) {
    const Request request = *request_;
    commit_->commit(
        [renderer = renderer_, request](const Image &photo) {
          return renderer(photo, request.adjustment, request.value);
        },
        latestResult_, latestBase_);
  }
  forgetPending();
}

void AdjustmentsTool::cancel() {
  adjustCancel();
}

void AdjustmentsTool::adjustCancel() {
  panel_->slideOut(EditorPanel::kHideMs);
  // The canvas needs the current image back only when something was previewed.
  if (request_)
    document_.showImage(document_.currentImg());
  forgetPending();
}

void AdjustmentsTool::forgetPending() {
  render_->cancel(); // a late result must not land on the canvas
  request_.reset();
  latestResult_ = Image();
  latestBase_ = Image();
  isAdjustTapped_ = false;
}

int AdjustmentsTool::numberOfItemsInSection(CollectionView *, int) {
  // The count is the length of the title list. The icon lists are read through value(), which
  // gives an empty string for an index they lack.
  return int(parameters_.adjustbtnTEXTArr.size());
}

CollectionViewCell *AdjustmentsTool::cellForItemAtIndex(CollectionView *collectionView, int index) {
  auto *cell = static_cast<AdjustCell *>(
      collectionView->dequeueReusableCell(AdjustCell::kReuseIdentifier, index));
  // A tile is highlighted when its index equals the selected Adjustment's value, which ties tile
  // order to the enumeration's order.
  const bool selected = index == int(parameters_.selected);
  cell->adjustImageView->setImage(Assets::image(selected
                                                    ? parameters_.adjustbtntoggleArr.value(index)
                                                    : parameters_.adjustbtnArr.value(index)));
  cell->adjustLblName->setTextColor(selected ? phone::accent() : QColor(Qt::white));
  cell->adjustLblName->setText(parameters_.adjustbtnTEXTArr.value(index));
  return cell;
}

void AdjustmentsTool::didSelectItemAtIndex(CollectionView *, int index) {
  // Indices outside the adjustment table are ignored, so a tile beyond it selects nothing.
  if (index >= 0 && index < AdjustmentTable::kCount)
    selectAdjustment(Adjustment(index));
}

} // namespace parvello
