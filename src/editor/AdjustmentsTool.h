#pragma once

#include "editor/AdjustmentParameters.h"
#include "editor/EditorTool.h"
#include "pixels/Image.h"
#include "uikit/CollectionViewDataSource.h"
#include "uikit/CollectionViewDelegate.h"

#include <functional>
#include <optional>

class QWidget;

namespace parvello {

class BackgroundRender;
class BottomConstraint;
class CollectionView;
class EditorDocument;
class EditorPanel;
class FullResolutionCommit;
class Label;
class Slider;

// Adjustments: eight tone tools sharing one slider. Choosing a tile sets the
// slider to that tool's range and stored value; moving the slider stores the
// value and renders that single adjustment from the committed photo (its
// preview base) off the main thread; only the result of the latest value is
// ever shown. Done commits the adjustment on the canvas at full resolution;
// Cancel shows the committed photo again and leaves nothing pending.
class AdjustmentsTool : public EditorTool,
                        public CollectionViewDataSource,
                        public CollectionViewDelegate {
  Q_OBJECT
public:
  // Renders `adjustment` at `value` over `photo`; null when it cannot. Runs
  // off the main thread, for previews and for Done alike.
  using Renderer = std::function<Image(const Image &photo, Adjustment adjustment, double value)>;

  AdjustmentsTool(EditorDocument &document, QWidget *screen);

  void open() override;
  bool isBusy() const override;

  // Where the adjustments are rendered (the operation model unless told
  // otherwise).
  void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }

  const AdjustmentParameters &parameters() const { return parameters_; }
  EditorPanel *panel() const override { return panel_; }
  void cancel() override;
  Label *effectNameLbl() const { return effectNameLbl_; }
  Slider *effectSlider() const { return effectSlider_; }
  CollectionView *adjustCollection() const { return adjustCollection_; }
  BottomConstraint *adjustViewBottomConstraint() const;
  // An adjustment was asked for since the last Done or Cancel: Done
  // commits it.
  bool isAdjustTapped() const { return isAdjustTapped_; }
  // A preview is being rendered.
  bool isRendering() const;

  // Prepares the shared slider for `adjustment` and highlights its tile.
  void selectAdjustment(Adjustment adjustment);
  // The slider moved: the driven adjustment's value is stored and rendered.
  void effectSliderChanged(Slider *sender);
  // Hides the panel and commits the latest adjustment, if any.
  void adjustDone();
  // Hides the panel and shows the committed photo again.
  void adjustCancel();

  // The tiles: highlighted icon and accent title for the selected one.
  int numberOfItemsInSection(CollectionView *collectionView, int section) override;
  CollectionViewCell *cellForItemAtIndex(CollectionView *collectionView, int index) override;
  void didSelectItemAtIndex(CollectionView *collectionView, int index) override;

private:
  struct Request {
    Adjustment adjustment;
    double value;
  };
  // Drops the pending adjustment and any rendering in flight.
  void forgetPending();

  EditorDocument &document_;
  AdjustmentParameters parameters_;
  Renderer renderer_;
  BackgroundRender *render_;
  FullResolutionCommit *commit_;
  std::optional<Request> request_; // the latest slider value asked for
  Image latestResult_;             // its preview, once it arrived
  Image latestBase_;               // what that preview was made from
  EditorPanel *panel_;
  Label *effectNameLbl_;
  Slider *effectSlider_;
  CollectionView *adjustCollection_;
  bool isAdjustTapped_ = false;
};

} // namespace parvello
