#pragma once

#include "canvas/StyledText.h"
#include "canvas/TextStyle.h"
#include "editor/EditorTool.h"
#include "editor/TextEntry.h"
#include "editor/TextStyleParameters.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QWidget;

namespace parvello {

class BottomConstraint;
class ColorPickerSheet;
class EditorCanvas;
class EditorPanel;
class SwatchPicker;
class TextStickerView;
class Label;
class Slider;
class StickerContainer;
class StickerRegistry;
class ThumbnailStrip;
class ThumbnailStripButton;

// The text tool: the text entry overlay (`textView` with `textBox`) that
// makes and edits text stickers, and the text style panel with its six
// tabs, swatches, colour picker, slider, alignment buttons, spacing sliders
// and font strip. Every control acts on the selected sticker when it is a
// text sticker, and on nothing else. The style panel follows the selected
// sticker: a text sticker opens it, a picture sticker closes it.
class TextTool : public EditorTool {
  Q_OBJECT
public:
  TextTool(EditorCanvas &canvas, StickerRegistry &stickers, QWidget *screen);

  // Starts a new text: the entry comes to the front with the keyboard focus.
  void open() override;
  void setUpStrips() override;

  const TextStyleParameters &parameters() const { return parameters_; }
  QWidget *textView() const { return textView_; }
  TextEntry *textBox() const { return textBox_; }
  QAbstractButton *textviewcrossButton() const { return textviewcrossButton_; }
  QAbstractButton *textviewdoneButton() const { return textviewdoneButton_; }
  EditorPanel *panel() const override { return panel_; }
  void cancel() override;
  QWidget *textCatView() const { return textCatView_; }
  ThumbnailStrip *txtCatScrollView() const { return txtCatScrollView_; }
  int txtCatScrollViewCount() const;
  QWidget *colorOpacityView() const { return colorOpacityView_; }
  QWidget *colorView() const { return colorView_; }
  SwatchPicker *swatchPicker() const { return swatchPicker_; }
  QAbstractButton *colorPickerButton() const { return colorPickerButton_; }
  ColorPickerSheet *colorPicker() const { return colorPicker_; }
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

  // The label of the selected sticker when it is a text sticker, else null.
  TextStickerView *selectedLabel() const;

  // The entry's Done: an empty entry only closes; a new text becomes a text
  // sticker and opens the style panel; an edited text replaces the
  // selected sticker's text in place.
  void textviewdoneBtn();
  // Puts a new text sticker showing `text` in the middle of the canvas and
  // selects it.
  TextStickerView *createTextSticker(const QString &text);
  // Brings a text sticker's text back into the entry for editing.
  void doubleTapped(StickerContainer *container);
  // The entry's close button: the entry is cleared and hidden.
  void textviewcrossBtn();
  // Tab of the sender's tag.
  void txtCatbuttonTapped(ThumbnailStripButton *sender);
  // Shows style tab `tab` with its controls; the shared slider takes the
  // tab's caption and range and keeps its position.
  void selectTextTab(TextTab tab);
  // The shared slider acts by the active tab: opacity, stroke thickness,
  // shadow opacity or background opacity.
  void mainSliderChanged(double value);
  // A swatch or the colour picker's final colour, by the active tab: text,
  // stroke, shadow or background colour.
  void applyColor(const QColor &color);
  // What the colour picker shows while it is open: what applyColor would
  // give, kept only if the picker finishes.
  void previewColor(const QColor &color);
  void openColorPicker();
  // The font strip marks the chosen sample; the selected text takes the
  // font at its current point size.
  void fontbuttonTapped(ThumbnailStripButton *sender);
  // Frames the tapped alignment button and aligns the selected text.
  void alignTapped(QAbstractButton *button);
  void markAlignButton(QAbstractButton *button);
  void characterSPSlider(double value);
  void lineSPSlider(double value);
  // The style panel's Done and close both slide it down.
  void txtAdjustDone();
  void txtAdjustCross();

private:
  // Slides the style panel in; when it was down, remembers the styles Esc
  // goes back to.
  void showStylePanel();
  void buildStylePanel(QWidget *screen);
  void buildTextEntry(QWidget *screen);
  // The style panel follows an activated sticker.
  void followSticker(StickerContainer *container);
  // The colour and stroke change: the style takes these and the shared
  // font family; the size stays.
  void rebuild(TextStyle &style, const QColor &fill, const QColor &strokeColor,
               double strokeWidth) const;
  // `style` with colour `color` on the active tab: the one rule behind a
  // swatch, the colour picker's live preview and its final colour.
  TextStyle withColor(TextStyle style, const QColor &color) const;
  void restyle(const std::function<void(TextStyle &)> &change);

  EditorCanvas &canvas_;
  StickerRegistry &stickers_;
  TextStyleParameters parameters_;
  EditorPanel *panel_ = nullptr;
  QWidget *textCatView_ = nullptr;
  QWidget *colorOpacityView_ = nullptr;
  QWidget *colorView_ = nullptr;
  SwatchPicker *swatchPicker_ = nullptr;
  QAbstractButton *colorPickerButton_ = nullptr;
  ColorPickerSheet *colorPicker_ = nullptr;
  // The label the open colour picker previews on, and its style before.
  TextStickerView *previewLabel_ = nullptr;
  std::optional<TextStyle> previewStart_;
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
  TextEntry *textBox_ = nullptr;
  QAbstractButton *textviewcrossButton_ = nullptr;
  QAbstractButton *textviewdoneButton_ = nullptr;
  ThumbnailStrip *txtCatScrollView_ = nullptr;
  ThumbnailStrip *fontScrollView_ = nullptr;
  // Every text sticker's laid-out text and the shared values when the style
  // panel opened: Cancel shows the very same layout again.
  QList<std::pair<QPointer<StickerContainer>, std::shared_ptr<const StyledText>>> openedStyles_;
  TextStyleParameters openedParameters_;
};

} // namespace parvello
