#pragma once

#include "editor/EditorTool.h"
#include "editor/TextStyleParameters.h"

class QAbstractButton;
class QTextEdit;
class QWidget;

namespace parvello {

class BottomConstraint;
class EditorPanel;
class Label;
class Slider;
class StickerContainer;
class StickerRegistry;
class ThumbnailStrip;
class ThumbnailStripButton;

// The text tool: the text entry overlay (`textView` with `textBox`) and the
// text style panel with its six tabs, colour and opacity controls,
// alignment buttons, spacing sliders and font strip. The style panel
// follows the selected sticker: a text sticker opens it, a picture sticker
// closes it.
class TextTool : public EditorTool {
  Q_OBJECT
public:
  TextTool(StickerRegistry &stickers, QWidget *screen);

  // Starts a new text: the entry comes to the front with the keyboard focus.
  void open() override;
  void setUpStrips() override;

  const TextStyleParameters &parameters() const { return parameters_; }
  QWidget *textView() const { return textView_; }
  QTextEdit *textBox() const { return textBox_; }
  QAbstractButton *textviewcrossButton() const { return textviewcrossButton_; }
  QAbstractButton *textviewdoneButton() const { return textviewdoneButton_; }
  EditorPanel *panel() const { return panel_; }
  QWidget *textCatView() const { return textCatView_; }
  ThumbnailStrip *txtCatScrollView() const { return txtCatScrollView_; }
  int txtCatScrollViewCount() const;
  QWidget *colorOpacityView() const { return colorOpacityView_; }
  QWidget *colorView() const { return colorView_; }
  Label *sliderLbl() const { return sliderLbl_; }
  Slider *mainSlider() const { return mainSlider_; }
  QWidget *alignView() const { return alignView_; }
  QAbstractButton *leftAlignBtn() const { return leftAlignBtn_; }
  QAbstractButton *centerAlignBtn() const { return centerAlignBtn_; }
  QAbstractButton *rightAlignBtn() const { return rightAlignBtn_; }
  QWidget *spacingView() const { return spacingView_; }
  Slider *characterSpacingSlider() const { return characterSpacingSlider_; }
  Slider *lineSpacingSlider() const { return lineSpacingSlider_; }
  QWidget *fontView() const { return fontView_; }
  ThumbnailStrip *fontScrollView() const { return fontScrollView_; }
  int fontScrollViewCount() const;
  BottomConstraint *textAdjustViewBottomConstraint() const;

  // The entry's Done: an empty entry only closes; a new text opens the
  // style panel.
  void textviewdoneBtn();
  // The entry's close button: the entry is cleared and hidden.
  void textviewcrossBtn();
  // Tab of the sender's tag.
  void txtCatbuttonTapped(ThumbnailStripButton *sender);
  // Shows style tab `index` (0 … 5) with its controls; the shared slider
  // takes the tab's caption and range and keeps its position.
  void selectTextTab(int index);
  // The font strip marks the chosen sample.
  void fontbuttonTapped(ThumbnailStripButton *sender);
  // Frames the tapped alignment button.
  void markAlignButton(QAbstractButton *button);
  // The style panel's Done and close both slide it down.
  void txtAdjustDone();
  void txtAdjustCross();

private:
  void buildStylePanel(QWidget *screen);
  void buildTextEntry(QWidget *screen);
  // The style panel follows an activated sticker.
  void followSticker(StickerContainer *container);

  StickerRegistry &stickers_;
  TextStyleParameters parameters_;
  EditorPanel *panel_ = nullptr;
  QWidget *textCatView_ = nullptr;
  QWidget *colorOpacityView_ = nullptr;
  QWidget *colorView_ = nullptr;
  Label *sliderLbl_ = nullptr;
  Slider *mainSlider_ = nullptr;
  QWidget *alignView_ = nullptr;
  QAbstractButton *leftAlignBtn_ = nullptr;
  QAbstractButton *centerAlignBtn_ = nullptr;
  QAbstractButton *rightAlignBtn_ = nullptr;
  QWidget *spacingView_ = nullptr;
  Slider *characterSpacingSlider_ = nullptr;
  Slider *lineSpacingSlider_ = nullptr;
  QWidget *fontView_ = nullptr;
  QWidget *textView_ = nullptr;
  QTextEdit *textBox_ = nullptr;
  QAbstractButton *textviewcrossButton_ = nullptr;
  QAbstractButton *textviewdoneButton_ = nullptr;
  ThumbnailStrip *txtCatScrollView_ = nullptr;
  ThumbnailStrip *fontScrollView_ = nullptr;
};

} // namespace parvello
