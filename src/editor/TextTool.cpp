/*
 * Builds and drives the text tool: a full-screen entry overlay for typing, and a slide-up style
 * panel whose tab strip switches one shared controls area between colour and opacity, alignment
 * and spacing. Done in the entry either places a new centred sticker and opens the panel, or
 * rewrites the selected sticker's text. Opening the panel from the down position takes a snapshot
 * of each text sticker's layout and of parameters_, and cancel() puts both back. The colour picker
 * previews on the selected label and keeps its earlier style, so a cancelled picker can restore
 * it.
 */
#include "editor/TextTool.h"

#include "editor/ColorPickerSheet.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorPanel.h"
#include "editor/EditorWidgets.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StripLayouts.h"
#include "editor/SwatchPicker.h"
#include "editor/TextEntry.h"
#include "editor/TextStickerView.h"
#include "services/Assets.h"
#include "services/Catalogues.h"
#include "services/DeviceProfile.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/Label.h"
#include "uikit/PhoneStyle.h"
#include "uikit/Slider.h"

#include <QToolButton>

namespace parvello {

namespace {

// How a tab sets up the panel, by TextTab.
struct TabSetUp {
  const char *caption; // nullptr: the slider stays as it is
  // The range selectTextTab gives the shared slider; it is ignored when caption is null.
  double minimum;
  double maximum;
  // These choose which of the three stacked control areas is shown, and each row sets exactly one
  // of them.
  bool colorOpacity;
  bool spacing;
  bool align;
};

// The rows are indexed by TextTab, so their order must follow the enum: Text, Stroke, Shadow,
// Background, Align, Spacing. Stroke's range runs from −8 to 0, and Background's reaches down to 0
// where the others stop at 0.2.
const TabSetUp kTabs[] = {
    {"Opacity", 0.2, 1.0, true, false, false}, // TEXT
    {"Thickness", -8, 0, true, false, false},  // STROKE
    {"Opacity", 0.2, 1.0, true, false, false}, // SHADOW
    {"Opacity", 0, 1.0, true, false, false},   // BG
    {nullptr, 0, 0, false, false, true},       // ALIGN
    {nullptr, 0, 0, false, true, false},       // SPACING
};

// This is the slide-out duration used both by the panel's buttons and by followSticker when a
// picture sticker is activated.
constexpr int kStylePanelMs = 500;
// Points: tighter to much looser letters; extra space between lines.
constexpr std::pair<double, double> kKerningRange{-2, 20};
constexpr std::pair<double, double> kLineSpacingRange{0, 40};
// A new text sticker: its font size, and its frame's inset from the
// canvas's sides.
constexpr qreal kStickerFontSize = 30;
// The inset applies on both sides, so a 1080-wide canvas gives a frame 1000 points wide.
constexpr qreal kStickerInset = 40;

} // namespace

TextTool::TextTool(EditorCanvas &canvas, StickerRegistry &stickers, QWidget *screen)
    : EditorTool(screen), canvas_(canvas), stickers_(stickers) {
  // Only setUpStrips reads these lists, when it builds the tab and font strips. Until then both
  // strip counts report 0.
  parameters_.txtCatArr = Catalogues::txtCatArr();
  parameters_.fontArr = Catalogues::fontArr();
  buildStylePanel(screen);
  buildTextEntry(screen);

  // The entry and the align and spacing areas start hidden; the centre
  // alignment button is framed, matching a new sticker's centred text.
  textView_->hide();
  spacingView_->hide();
  alignView_->hide();
  markAlignButton(centerAlignBtn_);

  // Activating a sticker moves the style panel; double-tapping a text sticker reopens its text in
  // the entry.
  connect(&stickers_, &StickerRegistry::stickerActivated, this, &TextTool::followSticker);
  connect(&stickers_, &StickerRegistry::textStickerDoubleTapped, this, &TextTool::doubleTapped);
}

void TextTool::buildStylePanel(QWidget *screen) {
  const int w = screen->width();
  panel_ = new EditorPanel(QStringLiteral("TEXT STYLE"), true, screen);
  // Tabs, the tab's controls, the font strip.
  textCatView_ = panel_->addArea(38, QStringLiteral("textCatView"));
  // The colour and opacity, align and spacing views below all fill this area's whole rect,
  // stacked, and selectTextTab shows one of them at a time.
  QWidget *controls = panel_->addArea(96, QStringLiteral("textControls"));
  colorOpacityView_ = new QWidget(controls);
  colorOpacityView_->setObjectName(QStringLiteral("colorOpacityView"));
  colorOpacityView_->setGeometry(controls->rect());
  colorView_ = new QWidget(colorOpacityView_);
  colorView_->setObjectName(QStringLiteral("colorView"));
  // The swatch row ends 60 px short of the right edge. That leaves room for the 40 px palette
  // button at w − 52 with a 12 px margin.
  colorView_->setGeometry(12, 6, w - 72, 40);
  swatchPicker_ = new SwatchPicker(colorView_);
  swatchPicker_->setGeometry(colorView_->rect());
  swatchPicker_->setSelectionStyle(1);
  colorPickerButton_ = EditorWidgets::barButton(
      LineIcon::Palette, QStringLiteral("colorPickerButton"), colorOpacityView_);
  colorPickerButton_->setGeometry(w - 52, 6, 40, 40);
  sliderLbl_ = EditorWidgets::caption(QStringLiteral("Opacity"), colorOpacityView_, 11);
  sliderLbl_->setObjectName(QStringLiteral("sliderLbl"));
  sliderLbl_->setGeometry(20, 52, 80, 40);
  mainSlider_ = EditorWidgets::slider(QStringLiteral("mainSlider"), colorOpacityView_);
  // The starting range and value match the Text tab's row, the tab in use when the panel first
  // shows.
  mainSlider_->setRange(0.2, 1.0);
  mainSlider_->setValue(1.0);
  mainSlider_->setGeometry(100, 52, w - 120, 40);

  alignView_ = new QWidget(controls);
  alignView_->setObjectName(QStringLiteral("alignView"));
  alignView_->setGeometry(controls->rect());
  auto alignButton = [this](LineIcon::Glyph glyph, const QString &name, int x) {
    QToolButton *button = EditorWidgets::barButton(glyph, name, alignView_);
    button->setGeometry(x, 26, 44, 44);
    return button;
  };
  // The buttons are 44 wide and their left edges sit 74 apart, and the centre one starts at w/2 −
  // 22 so it is centred. On a 390-wide screen the left edges are at 99, 173 and 247.
  leftAlignBtn_ = alignButton(LineIcon::AlignLeft, QStringLiteral("leftAlignBtn"), w / 2 - 96);
  centerAlignBtn_ =
      alignButton(LineIcon::AlignCenter, QStringLiteral("centerAlignBtn"), w / 2 - 22);
  rightAlignBtn_ = alignButton(LineIcon::AlignRight, QStringLiteral("rightAlignBtn"), w / 2 + 52);

  spacingView_ = new QWidget(controls);
  spacingView_->setObjectName(QStringLiteral("spacingView"));
  spacingView_->setGeometry(controls->rect());
  EditorWidgets::caption(QStringLiteral("Letter"), spacingView_, 11)->setGeometry(20, 4, 80, 40);
  characterSpacingSlider_ =
      EditorWidgets::slider(QStringLiteral("characterSpacingSlider"), spacingView_);
  characterSpacingSlider_->setRange(kKerningRange.first, kKerningRange.second);
  characterSpacingSlider_->setValue(0);
  characterSpacingSlider_->setGeometry(100, 4, w - 120, 40);
  EditorWidgets::caption(QStringLiteral("Line"), spacingView_, 11)->setGeometry(20, 50, 80, 40);
  lineSpacingSlider_ = EditorWidgets::slider(QStringLiteral("lineSpacingSlider"), spacingView_);
  lineSpacingSlider_->setRange(kLineSpacingRange.first, kLineSpacingRange.second);
  lineSpacingSlider_->setValue(0);
  lineSpacingSlider_->setGeometry(100, 50, w - 120, 40);
  for (Slider *slider : {mainSlider_, characterSpacingSlider_, lineSpacingSlider_})
    EditorWidgets::setThumbs(slider);

  fontView_ = panel_->addArea(56, QStringLiteral("fontView"));
  panel_->finish(EditorPanel::kTextHidden);

  // Both Done and the close button only slide the panel down, leaving the styles as they are.
  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] { txtAdjustDone(); });
  connect(panel_->cancelButton(), &QAbstractButton::clicked, this, [this] { txtAdjustCross(); });
  for (QAbstractButton *button : {leftAlignBtn_, centerAlignBtn_, rightAlignBtn_})
    connect(button, &QAbstractButton::clicked, this, [this, button] { alignTapped(button); });
  connect(mainSlider_, &Slider::valueChanged, this, &TextTool::mainSliderChanged);
  connect(characterSpacingSlider_, &Slider::valueChanged, this, &TextTool::characterSPSlider);
  connect(lineSpacingSlider_, &Slider::valueChanged, this, &TextTool::lineSPSlider);
  // The picker reports an index; colorAt turns it into the colour.
  connect(swatchPicker_, &SwatchPicker::swatchChosen, this,
          [this](int index) { applyColor(swatchPicker_->colorAt(index)); });
  connect(colorPickerButton_, &QAbstractButton::clicked, this, &TextTool::openColorPicker);

  colorPicker_ = new ColorPickerSheet(screen);
  connect(colorPicker_, &ColorPickerSheet::colorSelected, this, &TextTool::previewColor);
  // The preview record is cleared before applyColor. A finished picker therefore leaves nothing
  // for a later cancel to roll back, and the final colour goes through the same path as a swatch.
  connect(colorPicker_, &ColorPickerSheet::finished, this, [this](const QColor &color) {
    previewLabel_ = nullptr;
    previewStart_.reset();
    applyColor(color);
  });
  connect(colorPicker_, &ColorPickerSheet::cancelled, this, [this] {
    // The start style goes back only when the previewed label is still the selected one. If the
    // selection moved, the record is dropped rather than applied to another sticker.
    if (previewLabel_ && previewStart_ && previewLabel_ == selectedLabel())
      previewLabel_->setStyle(*previewStart_);
    previewLabel_ = nullptr;
    previewStart_.reset();
  });
}

void TextTool::buildTextEntry(QWidget *screen) {
  const int safeTop = DeviceProfile::current().safeTopPt();
  textView_ = new QWidget(screen);
  textView_->setObjectName(QStringLiteral("textView"));
  textView_->setGeometry(screen->rect());
  textView_->setAttribute(Qt::WA_StyledBackground, true);
  textView_->setStyleSheet(phone::backgroundSheet(QStringLiteral("#textView"), phone::deepScrim()));

  textviewcrossButton_ =
      EditorWidgets::barButton(LineIcon::Close, QStringLiteral("textviewcrossBtn"), textView_);
  // The buttons sit 8 px below the device's safe top inset, so they stay clear of the status area.
  textviewcrossButton_->setGeometry(12, safeTop + 8, 44, 44);
  textviewdoneButton_ =
      EditorWidgets::barButton(LineIcon::Done, QStringLiteral("textviewdoneBtn"), textView_);
  textviewdoneButton_->setGeometry(screen->width() - 56, safeTop + 8, 44, 44);
  connect(textviewcrossButton_, &QAbstractButton::clicked, this, [this] { textviewcrossBtn(); });
  connect(textviewdoneButton_, &QAbstractButton::clicked, this, [this] { textviewdoneBtn(); });

  textBox_ = new TextEntry(textView_);
  textBox_->setObjectName(QStringLiteral("textBox"));
  // On an 844-tall screen the box is 422 px high, starting at y = 120 with 30 px side margins.
  textBox_->setGeometry(30, 120, textView_->width() - 60, int(textView_->height() * 0.5));
  textBox_->setFrameShape(QFrame::NoFrame);
  textBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  textBox_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: %1;"
                                         " selection-background-color: %2;"
                                         " border-radius: 20px; padding: 120px 10px 10px 10px; }")
                              .arg(phone::css(phone::text()), phone::css(phone::accent())));
  // Emoji show in colour while typing, as they will on the sticker.
  QFont entryFont = Assets::font(Catalogues::kTextBoxFont, 25);
  // The entry's font comes first, and the emoji family serves the characters it lacks.
  entryFont.setFamilies({entryFont.family(), TextStickerView::kEmojiFamily});
  textBox_->setFont(entryFont);
  textBox_->setPlaceholder(QStringLiteral("Type something"));
  parameters_.selectedFont = textBox_->font();
}

void TextTool::open() {
  // This flag decides which way textviewdoneBtn goes: a new sticker rather than an edit of the
  // selected one.
  parameters_.isTextNew = true;
  // A new sticker's text is centred.
  textBox_->setEntryAlignment(TextStyle().alignment);
  textView_->raise();
  textView_->show();
  textBox_->setFocus();
}

void TextTool::setUpStrips() {
  txtCatScrollView_ = EditorWidgets::strip(
      textCatView_, StripLayouts::textTabs(parameters_.txtCatArr, [this](int tag) {
        // The callback reads txtCatScrollView_ only when a tab is tapped, which happens after this
        // assignment has filled it in. It looks up the button by tag.
        txtCatbuttonTapped(txtCatScrollView_->item(tag));
      }));
  fontScrollView_ =
      EditorWidgets::strip(fontView_, StripLayouts::fonts(parameters_.fontArr, [this](int tag) {
                             fontbuttonTapped(fontScrollView_->item(tag));
                           }));
}

int TextTool::txtCatScrollViewCount() const {
  // This returns 0 before setUpStrips has built the strip.
  return txtCatScrollView_ ? txtCatScrollView_->itemCounter() : 0;
}

int TextTool::fontScrollViewCount() const {
  return fontScrollView_ ? fontScrollView_->itemCounter() : 0;
}

BottomConstraint *TextTool::textAdjustViewBottomConstraint() const {
  return panel_->bottomConstraint();
}

void TextTool::textviewdoneBtn() {
  textBox_->clearFocus();
  const QString text = textBox_->toPlainText();
  // Empty text only closes the entry; no sticker is made or changed.
  if (text.isEmpty()) {
    textView_->hide();
    textBox_->clear();
    return;
  }
  if (parameters_.isTextNew) {
    createTextSticker(text);
    showStylePanel();
  } else if (TextStickerView *label = selectedLabel()) {
    // In place: the position, rotation, scale and point size stay; the
    // frame grows or shrinks with the lines.
    TextStyle style = label->style();
    style.text = text;
    label->setStyle(style);
  }
  textBox_->clear();
  textView_->hide();
}

TextStickerView *TextTool::createTextSticker(const QString &text) {
  const QSizeF canvas = canvas_.canvasSize();
  TextStyle style;
  style.text = text;
  style.font = Assets::font(Catalogues::kTextBoxFont, kStickerFontSize);
  auto *label = new TextStickerView(canvas.width() - 2 * kStickerInset, style);
  // The label is tagged with the registry's count before it is placed, so the first text sticker
  // gets 0.
  label->setData(0, stickers_.count());
  auto *container = new StickerContainer(label);
  // The sticker is centred on the canvas; a 1080 × 1920 canvas puts its centre at (540, 960).
  container->setCenter(QPointF(canvas.width() * 0.5, canvas.height() * 0.5));
  stickers_.place(container, StickerRegistry::Kind::Text);
  return label;
}

void TextTool::doubleTapped(StickerContainer *container) {
  // Picture stickers are ignored, and this check is what makes the static_cast below valid.
  if (!stickers_.isText(container))
    return;
  parameters_.isTextNew = false;
  auto *label = static_cast<TextStickerView *>(container->contentView());
  textView_->raise();
  textView_->show();
  // The entry takes the sticker's own alignment, so the typed text lines up as the sticker shows
  // it.
  textBox_->editText(label->style().text, label->style().alignment);
  textBox_->setFocus();
}

void TextTool::textviewcrossBtn() {
  textBox_->clearFocus();
  textBox_->clear();
  textView_->hide();
}

void TextTool::txtCatbuttonTapped(ThumbnailStripButton *sender) {
  if (!sender)
    return;
  // Tags outside kTabs are ignored rather than used as an index.
  if (sender->tag() >= 0 && sender->tag() < int(std::size(kTabs)))
    selectTextTab(TextTab(sender->tag()));
}

void TextTool::selectTextTab(TextTab which) {
  const TabSetUp &tab = kTabs[size_t(which)];
  if (tab.caption) {
    sliderLbl_->setText(QString::fromLatin1(tab.caption));
    const double value = mainSlider_->value();
    // Only the range changes with the tab; the slider keeps its value, clamped into the new range.
    mainSlider_->setRange(tab.minimum, tab.maximum);
    mainSlider_->setValue(value); // clamped into the new range
  }
  colorOpacityView_->setVisible(tab.colorOpacity);
  spacingView_->setVisible(tab.spacing);
  alignView_->setVisible(tab.align);
  parameters_.tab = which;
  // The shadow tab sets the shadow up; its opacity slider then shows it.
  if (which == TextTab::Shadow)
    restyle([](TextStyle &style) {
      style.shadowOffset = QPointF(5, 5);
      style.shadowColor = Qt::black;
    });
}

void TextTool::markAlignButton(QAbstractButton *button) {
  // Exactly one button is framed with a 1 px rim in the text colour; the other two lose their
  // border.
  for (QAbstractButton *each : {leftAlignBtn_, centerAlignBtn_, rightAlignBtn_}) {
    const bool framed = each == button;
    each->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border-radius: 5px; border: %1; }")
            .arg(framed ? QStringLiteral("1px solid ") + phone::css(phone::text())
                        : QStringLiteral("none")));
  }
}

void TextTool::showStylePanel() {
  // The snapshot is taken only while the panel is not fully up. Activating another text sticker
  // with the panel open keeps the first snapshot, so cancel returns to the state when the panel
  // opened.
  if (panel_->bottomConstraint()->target() != 0) {
    openedStyles_.clear();
    for (StickerContainer *sticker : stickers_.allTxtStickerView())
      openedStyles_.append(
          {sticker, static_cast<TextStickerView *>(sticker->contentView())->styledText()});
    openedParameters_ = parameters_;
  }
  panel_->slideIn();
}

void TextTool::cancel() {
  // Stickers deleted since the snapshot leave a null QPointer and are skipped.
  for (const auto &[sticker, text] : std::as_const(openedStyles_))
    if (sticker)
      static_cast<TextStickerView *>(sticker->contentView())->restore(text);
  openedStyles_.clear();
  // The values the next change starts from; the tab and the entry's mode
  // are not styling.
  const TextTab tab = parameters_.tab;
  const bool isTextNew = parameters_.isTextNew;
  parameters_ = openedParameters_;
  parameters_.tab = tab;
  parameters_.isTextNew = isTextNew;
  // The panel ends by sliding down, as with Done.
  txtAdjustDone();
}

void TextTool::txtAdjustDone() {
  panel_->slideOut(kStylePanelMs, BottomConstraint::easeIn());
}

void TextTool::txtAdjustCross() {
  txtAdjustDone();
}

void TextTool::followSticker(StickerContainer *container) {
  // A text sticker brings up the panel, taking a snapshot if it was down. Any other sticker slides
  // the panel out.
  if (stickers_.isText(container))
    showStylePanel();
  else
    panel_->slideOut(kStylePanelMs, BottomConstraint::easeIn());
}

} // namespace parvello
