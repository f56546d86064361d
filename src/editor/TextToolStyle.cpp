// The text style panel's controls acting on the selected text sticker:
// each change sets fields of the sticker's style record and draws it again
// from the whole record; the shared style values are where the next colour
// or stroke change starts.
#include "editor/ColorPickerSheet.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/TextStickerView.h"
#include "editor/TextTool.h"
#include "services/Assets.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/PhoneStyle.h"

#include <QAbstractButton>

namespace parvello {

// Returns the text view inside the selected sticker, or null when nothing is selected or the
// selection is not a text sticker; the cast is only reached after isText has accepted the
// container.
TextStickerView *TextTool::selectedLabel() const {
  StickerContainer *selected = stickers_.selectedStickerView();
  if (!selected || !stickers_.isText(selected))
    return nullptr;
  return static_cast<TextStickerView *>(selected->contentView());
}

// Edits a copy of the label's whole style record and sets it back, so each caller changes only its
// own fields and the label is redrawn with all the others as they were. With no text label
// selected, `change` is never called.
void TextTool::restyle(const std::function<void(TextStyle &)> &change) {
  TextStickerView *label = selectedLabel();
  if (!label)
    return;
  TextStyle style = label->style();
  change(style);
  label->setStyle(style);
}

// Reads the point size before replacing the font, because the panel's selected font may have
// another size; the label keeps its size under the new face. Fill, stroke colour and stroke width
// are always set together.
void TextTool::rebuild(TextStyle &style, const QColor &fill, const QColor &strokeColor,
                       double strokeWidth) const {
  const qreal size = style.pointSize();
  style.font = parameters_.selectedFont;
  style.setPointSize(size);
  style.strokeColor = strokeColor;
  style.fill = fill;
  style.strokeWidth = strokeWidth;
}

// Works on a copy, so previewColor can apply it to the style saved when the picker opened. On the
// Text and Stroke tabs the colour not being changed comes from the shared values, not from the
// label; Shadow also fixes the offset at (5, 5); Background takes its alpha from the stored
// opacity; Align and Spacing leave the style unchanged.
TextStyle TextTool::withColor(TextStyle style, const QColor &color) const {
  const TextStyleParameters &p = parameters_;
  switch (p.tab) {
  case TextTab::Text:
    rebuild(style, color, p.strokeColor, p.strokeWidth);
    break;
  case TextTab::Stroke:
    rebuild(style, p.txtColor, color, p.strokeWidth);
    break;
  case TextTab::Shadow:
    style.shadowOffset = QPointF(5, 5);
    style.shadowColor = color;
    break;
  case TextTab::Background: {
    QColor background = color;
    background.setAlphaF(float(p.bgcolorOpacity));
    style.background = background;
    break;
  }
  case TextTab::Align:
  case TextTab::Spacing:
    break;
  }
  return style;
}

// The slider's meaning depends on the tab. On Stroke the label is drawn with the exact value but
// the shared width keeps only its whole part: 3.7 draws at 3.7 and stores 3, which the next colour
// change then uses.
void TextTool::mainSliderChanged(double value) {
  if (!selectedLabel())
    return;
  TextStyleParameters &p = parameters_;
  switch (p.tab) {
  case TextTab::Text:
    restyle([&](TextStyle &style) { style.opacity = value; });
    break;
  case TextTab::Stroke:
    // Keeps the label's own fill rather than the shared text colour, but rebuild still resets the
    // font to the panel's selected font.
    restyle([&](TextStyle &style) { rebuild(style, style.fill, p.strokeColor, value); });
    p.strokeWidth = int(value);
    break;
  case TextTab::Shadow:
    restyle([&](TextStyle &style) { style.shadowOpacity = value; });
    break;
  // The opacity is applied to the shared background colour, not to the label's current one, and is
  // stored for the next background colour change.
  case TextTab::Background: {
    QColor background = p.lblBgColor;
    background.setAlphaF(float(value));
    restyle([&](TextStyle &style) { style.background = background; });
    p.bgcolorOpacity = value;
    break;
  }
  case TextTab::Align:
  case TextTab::Spacing:
    break;
  }
}

// Records the colour per tab only after it is drawn; a shadow colour is never recorded.
void TextTool::applyColor(const QColor &color) {
  if (!selectedLabel())
    return;
  restyle([&](TextStyle &style) { style = withColor(style, color); });
  // Where the next colour or stroke change starts.
  TextStyleParameters &p = parameters_;
  switch (p.tab) {
  case TextTab::Text:
    p.txtColor = color;
    break;
  case TextTab::Stroke:
    p.strokeColor = color;
    break;
  case TextTab::Background:
    p.lblBgColor = color;
    break;
  case TextTab::Shadow:
  case TextTab::Align:
  case TextTab::Spacing:
    break;
  }
}

void TextTool::previewColor(const QColor &color) {
  TextStickerView *label = selectedLabel();
  if (!label || label != previewLabel_ || !previewStart_)
    return;
  // Always from the style the picker opened on, so only the last colour
  // shows, and exactly as the picker's ✓ will apply it.
  label->setStyle(withColor(*previewStart_, color));
}

// Saves the label and its style before presenting, so every preview starts from this state; with
// nothing selected the start is cleared and previews do nothing.
void TextTool::openColorPicker() {
  previewLabel_ = selectedLabel();
  if (previewLabel_)
    previewStart_ = previewLabel_->style();
  else
    previewStart_.reset();
  // Preselected: the screen's own background colour.
  colorPicker_->present(phone::background());
}

void TextTool::fontbuttonTapped(ThumbnailStripButton *sender) {
  // The strip itself marks the chosen sample.
  if (!sender)
    return;
  TextStickerView *label = selectedLabel();
  if (!label)
    return;
  // The font is sized to the label's current point size and kept as the panel's selected font,
  // which rebuild applies on later colour and stroke changes.
  const QFont font =
      Assets::font(parameters_.fontArr.value(sender->tag()), label->style().pointSize());
  restyle([&](TextStyle &style) { style.font = font; });
  parameters_.selectedFont = font;
}

void TextTool::alignTapped(QAbstractButton *button) {
  markAlignButton(button);
  // Any button other than the left or right one means centred; the button is marked even when no
  // text label is selected.
  const Qt::Alignment alignment = button == leftAlignBtn_    ? Qt::AlignLeft
                                  : button == rightAlignBtn_ ? Qt::AlignRight
                                                             : Qt::AlignHCenter;
  restyle([&](TextStyle &style) { style.alignment = alignment; });
}

// Like lineSPSlider, does nothing without a selected text label.
void TextTool::characterSPSlider(double value) {
  restyle([&](TextStyle &style) { style.kerning = value; });
}

void TextTool::lineSPSlider(double value) {
  restyle([&](TextStyle &style) { style.lineSpacing = value; });
}

} // namespace parvello
