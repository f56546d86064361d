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

TextStickerView *TextTool::selectedLabel() const {
  StickerContainer *selected = stickers_.selectedStickerView();
  if (!selected || !stickers_.isText(selected))
    return nullptr;
  return static_cast<TextStickerView *>(selected->contentView());
}

void TextTool::restyle(const std::function<void(TextStyle &)> &change) {
  TextStickerView *label = selectedLabel();
  if (!label)
    return;
  TextStyle style = label->style();
  change(style);
  label->setStyle(style);
}

void TextTool::rebuild(TextStyle &style, const QColor &fill, double strokeWidth) const {
  const qreal size = style.pointSize();
  style.font = parameters_.selectedFont;
  style.setPointSize(size);
  style.strokeColor = parameters_.strokeColor;
  style.fill = fill;
  style.strokeWidth = strokeWidth;
}

void TextTool::mainSliderChanged(double value) {
  if (!selectedLabel())
    return;
  TextStyleParameters &p = parameters_;
  switch (p.catBtnTag) {
  case 0:
    restyle([&](TextStyle &style) { style.opacity = value; });
    break;
  case 1:
    restyle([&](TextStyle &style) { rebuild(style, style.fill, value); });
    p.strokeWidth = int(value);
    break;
  case 2:
    restyle([&](TextStyle &style) { style.shadowOpacity = value; });
    break;
  case 3: {
    QColor background = p.lblBgColor;
    background.setAlphaF(float(value));
    restyle([&](TextStyle &style) { style.background = background; });
    p.bgcolorOpacity = value;
    break;
  }
  default:
    break;
  }
}

void TextTool::applyColor(const QColor &color) {
  if (!selectedLabel())
    return;
  TextStyleParameters &p = parameters_;
  switch (p.catBtnTag) {
  case 0:
    p.txtColor = color;
    restyle([&](TextStyle &style) { rebuild(style, p.txtColor, p.strokeWidth); });
    break;
  case 1:
    p.strokeColor = color;
    restyle([&](TextStyle &style) { rebuild(style, p.txtColor, p.strokeWidth); });
    break;
  case 2:
    restyle([&](TextStyle &style) {
      style.shadowOffset = QPointF(5, 5);
      style.shadowColor = color;
    });
    break;
  case 3: {
    p.lblBgColor = color;
    QColor background = color;
    background.setAlphaF(float(p.bgcolorOpacity));
    restyle([&](TextStyle &style) { style.background = background; });
    break;
  }
  default:
    break;
  }
}

void TextTool::previewColor(const QColor &color) {
  TextStickerView *label = selectedLabel();
  if (!label || label != previewLabel_ || !previewStart_)
    return;
  // Always from the style the picker opened on, so only the last colour
  // shows.
  TextStyle style = *previewStart_;
  switch (parameters_.catBtnTag) {
  case 0:
    style.fill = color;
    break;
  case 1:
    style.strokeColor = color;
    break;
  case 2:
    style.shadowOffset = QPointF(5, 5);
    style.shadowColor = color;
    break;
  case 3: {
    QColor background = color;
    background.setAlphaF(float(parameters_.bgcolorOpacity));
    style.background = background;
    break;
  }
  default:
    return;
  }
  label->setStyle(style);
}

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
  const QFont font =
      Assets::font(parameters_.fontArr.value(sender->tag()), label->style().pointSize());
  restyle([&](TextStyle &style) { style.font = font; });
  parameters_.selectedFont = font;
}

void TextTool::alignTapped(QAbstractButton *button) {
  markAlignButton(button);
  const Qt::Alignment alignment = button == leftAlignBtn_    ? Qt::AlignLeft
                                  : button == rightAlignBtn_ ? Qt::AlignRight
                                                             : Qt::AlignHCenter;
  restyle([&](TextStyle &style) { style.alignment = alignment; });
}

void TextTool::characterSPSlider(double value) {
  restyle([&](TextStyle &style) { style.kerning = value; });
}

void TextTool::lineSPSlider(double value) {
  restyle([&](TextStyle &style) { style.lineSpacing = value; });
}

} // namespace parvello
