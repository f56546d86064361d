#pragma once

#include "editor/AdjustmentParameters.h"
#include "editor/EditorTool.h"
#include "pixels/Image.h"
#include "uikit/CollectionViewDataSource.h"
#include "uikit/CollectionViewDelegate.h"

#include <functional>

class QWidget;

namespace parvello {

class BottomConstraint;
class CollectionView;
class EditorDocument;
class EditorPanel;
class Label;
class Slider;

// Adjustments: eight tone tools sharing one slider. Choosing a tile sets the
// slider to that tool's range and stored value; moving the slider stores the
// value and renders that single adjustment from the committed photo. Done
// commits the shown result once a tile was chosen; Cancel only hides the
// panel.
class AdjustmentsTool : public EditorTool,
                        public CollectionViewDataSource,
                        public CollectionViewDelegate {
  Q_OBJECT
public:
  // Renders adjustment `effectTag` at `value` over `photo`; null when it cannot.
  using Renderer = std::function<Image(const Image &photo, int effectTag, double value)>;

  AdjustmentsTool(EditorDocument &document, QWidget *screen);

  void open() override;

  // Where the adjustments are rendered. Until one is set, moving the slider
  // only stores its value.
  void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }

  const AdjustmentParameters &parameters() const { return parameters_; }
  EditorPanel *panel() const { return panel_; }
  Label *effectNameLbl() const { return effectNameLbl_; }
  Slider *effectSlider() const { return effectSlider_; }
  CollectionView *adjustCollection() const { return adjustCollection_; }
  BottomConstraint *adjustViewBottomConstraint() const;
  // A tile was chosen since the last Done.
  bool isAdjustTapped() const { return isAdjustTapped_; }

  // Prepares the shared slider for tile `index` (0 … 7) and highlights it.
  void selectAdjustment(int index);
  // The slider moved: the driven adjustment's value is stored and rendered.
  void effectSliderChanged(Slider *sender);
  // Hides the panel and commits the shown result when a tile was chosen.
  void adjustDone();
  // Hides the panel; the result stays on the canvas and stays pending.
  void adjustCancel();

  // The tiles: highlighted icon and accent title for the selected one.
  int numberOfItemsInSection(CollectionView *collectionView, int section) override;
  CollectionViewCell *cellForItemAtIndex(CollectionView *collectionView, int index) override;
  void didSelectItemAtIndex(CollectionView *collectionView, int index) override;

private:
  EditorDocument &document_;
  AdjustmentParameters parameters_;
  Renderer renderer_;
  EditorPanel *panel_;
  Label *effectNameLbl_;
  Slider *effectSlider_;
  CollectionView *adjustCollection_;
  bool isAdjustTapped_ = false;
};

} // namespace parvello
