// The text style panel's tabs: each shows its controls and sets the shared
// slider's caption and range; the slider keeps its position.
#include "editor/PhotoFrameView.h"
#include "uikit/Label.h"
#include "uikit/Slider.h"

namespace parvello {

namespace {
struct TextTab {
  const char *caption; // nullptr: the slider stays as it is
  double minimum;
  double maximum;
  bool colorOpacity;
  bool spacing;
  bool align;
};

const TextTab kTabs[] = {
    {"Opacity", 0.2, 1.0, true, false, false}, // TEXT
    {"Thickness", -8, 0, true, false, false},  // STROKE
    {"Opacity", 0.2, 1.0, true, false, false}, // SHADOW
    {"Opacity", 0, 1.0, true, false, false},   // BG
    {nullptr, 0, 0, false, false, true},       // ALIGN
    {nullptr, 0, 0, false, true, false},       // SPACING
};
} // namespace

void PhotoFrameView::selectTextTab(int index) {
  if (index < 0 || index >= int(std::size(kTabs)))
    return;
  const TextTab &tab = kTabs[index];
  if (tab.caption) {
    sliderLbl->setText(QString::fromLatin1(tab.caption));
    const double value = mainSlider->value();
    mainSlider->setRange(tab.minimum, tab.maximum);
    mainSlider->setValue(value); // clamped into the new range
  }
  colorOpacityView->setVisible(tab.colorOpacity);
  spacingView->setVisible(tab.spacing);
  alignView->setVisible(tab.align);
  catBtnTag = index;
}

} // namespace parvello
