// Text stickers and sticker handling on the real editor: typing into the
// entry, the selection rule, closing, the style panel's controls, fonts,
// alignment and spacing, and the exported picture.
#include "EditorHarness.h"
#include "TestSupport.h"

#include "editor/CanvasView.h"
#include "editor/ColorPickerSheet.h"
#include "editor/EditorPanel.h"
#include "editor/StickerContainer.h"
#include "editor/StickerRegistry.h"
#include "editor/StickersTool.h"
#include "editor/SwatchPicker.h"
#include "editor/TextStickerView.h"
#include "editor/TextTool.h"
#include "services/Catalogues.h"
#include "uikit/Slider.h"

#include <QColorDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace parvello;
using namespace parvello::test;

namespace {

// Mouse events take widget positions, so scene points are mapped into the canvas view's
// coordinates.
QPoint onScreen(PhotoFrameView *e, const QPointF &scenePoint) {
  return e->containerView()->mapFromScene(scenePoint);
}

void tapCanvas(PhotoFrameView *e, const QPointF &scenePoint) {
  QTest::mouseClick(e->containerView()->viewport(), Qt::LeftButton, {}, onScreen(e, scenePoint));
}

// Types `text` into the entry and taps its ✓, as a user makes a sticker.
TextStickerView *typeSticker(PhotoFrameView *e, const QString &text) {
  // Return is pressed as a key between lines, so each line break reaches the entry the way a
  // user's would.
  tapCell(e->mainCollection(), ToolMenuItem::Text);
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0)
      QTest::keyClick(e->text().textBox(), Qt::Key_Return);
    QTest::keyClicks(e->text().textBox(), lines[i]);
  }
  click(e->text().textviewdoneButton());
  // The new sticker is read back as the tool's selected label; callers guard against null with
  // ASSERT_TRUE.
  return e->text().selectedLabel();
}

void tapTab(PhotoFrameView *e, TextTab tab) {
  ThumbnailStrip *tabs = e->text().txtCatScrollView();
  // Items exist only after the strip has filled, so filling is awaited before the tab is clicked.
  EXPECT_TRUE(stripFilled(tabs));
  click(tabs->item(int(tab)));
}

// A tap at the slider's left end: its minimum.
void slideToMinimum(Slider *slider) {
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(1, slider->height() / 2));
}

// A tap at the slider's right end: its maximum.
void slideToMaximum(Slider *slider) {
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, slider->height() / 2));
}

// Index of the swatch used as red throughout; the colour itself is always read back with colorAt.
constexpr int kRedSwatch = 5;

} // namespace

// A typed sticker becomes the only text sticker, numbered 1: white 30-point text in the text box
// font, 375 − 80 = 295 wide, with its height fitted to that width. It is centred at (187.5, 250),
// half of 375 across, with handles shown and the style panel open. A double tap reopens the entry
// with the old text, and Done changes only the text.
TEST(EditorText, DoneMakesATextStickerAndADoubleTapEditsItInPlace) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  TextStickerView *label = typeSticker(e, QStringLiteral("Hello"));
  ASSERT_TRUE(label);
  StickerRegistry &registry = e->stickerRegistry();
  ASSERT_EQ(registry.allTxtStickerView().size(), 1);
  StickerContainer *container = registry.allTxtStickerView().first();
  EXPECT_EQ(registry.allStickerView(), registry.allTxtStickerView());
  EXPECT_EQ(container->tag(), 1);
  // The label's data(0) holds the same number as its container's tag.
  EXPECT_EQ(label->data(0).toInt(), 1);
  EXPECT_EQ(label->style().text, "Hello");
  EXPECT_EQ(label->style().pointSize(), 30);
  EXPECT_EQ(label->style().font.family(), Assets::font(Catalogues::kTextBoxFont, 30).family());
  EXPECT_EQ(label->style().fill, QColor(Qt::white));
  EXPECT_EQ(label->frameSize().width(), 375 - 80);
  EXPECT_EQ(label->frameSize().height(), TextStickerView::fittingHeight(label->style(), 295));
  EXPECT_EQ(container->center(), QPointF(187.5, 250));
  EXPECT_TRUE(container->editingHandlesShown());
  EXPECT_FALSE(text.textView()->isVisible());
  // The entry is cleared after Done, so the next new sticker starts empty.
  EXPECT_TRUE(text.textBox()->toPlainText().isEmpty());
  EXPECT_TRUE(panelsSettled(e));
  EXPECT_EQ(text.textAdjustViewBottomConstraint()->constant(), 0);

  // Moved, turned and grown, then edited by a double tap.
  container->setCenter(QPointF(150, 200));
  container->setRotation(30);
  container->setScale(1.5);
  // The frame size before editing, which must survive a change to shorter text.
  const QSizeF frame = label->frameSize();
  QTest::mouseDClick(e->containerView()->viewport(), Qt::LeftButton, {},
                     onScreen(e, container->center()));
  EXPECT_TRUE(text.textView()->isVisible());
  EXPECT_FALSE(text.parameters().isTextNew);
  EXPECT_EQ(text.textBox()->toPlainText(), "Hello");
  text.textBox()->selectAll();
  QTest::keyClicks(text.textBox(), QStringLiteral("Bye"));
  click(text.textviewdoneButton());
  EXPECT_EQ(registry.allStickerView().size(), 1);
  EXPECT_EQ(label->style().text, "Bye");
  EXPECT_EQ(label->frameSize(), frame);
  EXPECT_EQ(container->center(), QPointF(150, 200));
  EXPECT_EQ(container->rotation(), 30);
  EXPECT_EQ(container->scale(), 1.5);

  // An empty entry and the entry's ✕ make nothing.
  tapCell(e->mainCollection(), ToolMenuItem::Text);
  // Done on an empty entry and ✕ after typing both make no sticker. count() is still 2 while one
  // sticker exists, so it does not count live stickers.
  click(text.textviewdoneButton());
  tapCell(e->mainCollection(), ToolMenuItem::Text);
  QTest::keyClicks(text.textBox(), QStringLiteral("dropped"));
  click(text.textviewcrossButton());
  EXPECT_FALSE(text.textView()->isVisible());
  EXPECT_EQ(registry.allStickerView().size(), 1);
  EXPECT_EQ(registry.count(), 2);
}

// For each alignment set on the Align tab, a double tap reopens the entry laid out the same way.
// With left, both lines start at the same x near the left edge; with right, the shorter second
// line starts further right, past the middle. With centre, it starts further right but before the
// middle.
TEST(EditorText, TheEntryShowsTheStickersAlignmentWithTheCaretAtTheEnd) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  TextStickerView *label = typeSticker(e, QStringLiteral("Hello there\nhi"));
  ASSERT_TRUE(label);
  StickerContainer *container = e->stickerRegistry().allTxtStickerView().first();
  QTextEdit *entry = text.textBox();
  // Where each line of the entry starts, from the entry's own layout.
  const auto lineStarts = [&] {
    QList<int> starts;
    for (QTextBlock block = entry->document()->begin(); block.isValid(); block = block.next()) {
      QTextCursor at(block);
      starts << entry->cursorRect(at).left();
    }
    return starts;
  };
  // Half the viewport width; left-aligned lines must start within entryMiddle / 4, an eighth of
  // the width.
  const int entryMiddle = entry->viewport()->width() / 2;
  for (const auto &[button, alignment] : {std::pair{text.leftAlignBtn(), Qt::AlignLeft},
                                          std::pair{text.rightAlignBtn(), Qt::AlignRight},
                                          std::pair{text.centerAlignBtn(), Qt::AlignHCenter}}) {
    SCOPED_TRACE(int(alignment));
    tapTab(e, TextTab::Align);
    click(button);
    ASSERT_EQ(label->style().alignment & Qt::AlignHorizontal_Mask, alignment);
    QTest::mouseDClick(e->containerView()->viewport(), Qt::LeftButton, {},
                       onScreen(e, container->center()));
    ASSERT_TRUE(text.textView()->isVisible());
    ASSERT_EQ(entry->toPlainText(), "Hello there\nhi");
    const QList<int> starts = lineStarts();
    ASSERT_EQ(starts.size(), 2);
    if (alignment == Qt::AlignLeft) {
      EXPECT_EQ(starts[0], starts[1]);
      EXPECT_LT(starts[0], entryMiddle / 4);
    } else if (alignment == Qt::AlignRight) {
      // The shorter line starts further right.
      EXPECT_GT(starts[1], starts[0]);
      EXPECT_GT(starts[1], entryMiddle);
    } else {
      EXPECT_GT(starts[1], starts[0]);
      EXPECT_LT(starts[1], entryMiddle);
    }
    // The caret waits at the end: typing adds to the text.
    EXPECT_EQ(entry->textCursor().position(), entry->toPlainText().size());
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClicks(entry, QStringLiteral("x"));
    EXPECT_EQ(entry->toPlainText(), "Hello there\nhi\nx");
    EXPECT_EQ(lineStarts().size(), 3);
    if (alignment != Qt::AlignLeft) {
      EXPECT_GT(lineStarts().at(2), lineStarts().at(0));
    }
    // ✕ closes the entry without applying, so the sticker keeps its two lines for the next pass's
    // text check.
    click(text.textviewcrossButton());
  }

  // The placeholder of an empty entry is aligned like its text: right-aligned,
  // its ink lies in the right part of the entry.
  tapCell(e->mainCollection(), ToolMenuItem::Text);
  // The entry opens empty for a new sticker. The last alignment chosen was centre, and the ink
  // check below expects the placeholder around the middle, within 12 pixels.
  ASSERT_TRUE(entry->toPlainText().isEmpty());
  // Finds the leftmost and rightmost columns with a pixel that differs from the bottom-left pixel,
  // which is taken as the background; right stays -1 if no pixel differs.
  const auto inkColumns = [&] {
    const QImage shot = entry->viewport()->grab().toImage();
    const QColor background = shot.pixelColor(0, shot.height() - 1);
    int left = shot.width(), right = -1;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixelColor(x, y) != background) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    return std::pair{left, right};
  };
  const auto [centredLeft, centredRight] = inkColumns();
  // A right of -1 would mean the placeholder drew nothing.
  ASSERT_GE(centredRight, 0);
  EXPECT_NEAR((centredLeft + centredRight) / 2.0, entry->viewport()->width() / 2.0, 12);
}

// Text and picture stickers share one selection and one number sequence: the text gets 1, the
// picture 2, and only the newest shows handles. After the picture moves down to y 400, a tap 120
// points left of the text's centre selects the text, raises it above the picture and opens the
// style panel.
TEST(EditorText, OneSelectionAcrossPictureAndTextStickers) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  StickerRegistry &registry = e->stickerRegistry();
  typeSticker(e, QStringLiteral("Text"));
  StickerContainer *text = registry.selectedStickerView();
  e->stickers().placeSticker(QStringLiteral("a1"));
  StickerContainer *picture = registry.selectedStickerView();
  EXPECT_EQ(text->tag(), 1);
  EXPECT_EQ(picture->tag(), 2);
  EXPECT_FALSE(text->editingHandlesShown());
  EXPECT_TRUE(picture->editingHandlesShown());

  // The text lies under the picture; a tap on its end selects it, lifts it
  // to the front and opens the style panel.
  picture->setCenter(QPointF(187.5, 400));
  tapCanvas(e, text->center() + QPointF(-120, 0));
  EXPECT_EQ(registry.selectedStickerView(), text);
  EXPECT_TRUE(text->editingHandlesShown());
  EXPECT_FALSE(picture->editingHandlesShown());
  EXPECT_GT(text->zValue(), picture->zValue());
  EXPECT_TRUE(panelsSettled(e));
  EXPECT_EQ(e->text().textAdjustViewBottomConstraint()->constant(), 0);

  // Handles keep their size on the screen at any scale.
  for (qreal scale : {0.5, 1.0, 2.5}) {
    // The handle margin does not scale: at a scale of 2.5, content w wide gives a bounding width
    // of 2.5w + 30.
    text->setScale(scale);
    const QRectF bounds = text->sceneBoundingRect();
    const QSizeF frame = text->contentView()->boundingRect().size() * scale;
    EXPECT_NEAR(bounds.width(), frame.width() + 30, 0.01) << scale;
    EXPECT_NEAR(bounds.height(), frame.height() + 30, 0.01) << scale;
  }

  // A tap on the empty canvas clears the selection.
  tapCanvas(e, QPointF(20, 480));
  EXPECT_EQ(registry.selectedStickerView(), nullptr);
  EXPECT_FALSE(text->editingHandlesShown());
}

// Tapping the close handle removes the selected text sticker from both registry lists, clears the
// selection and deletes the container. The flattened canvas then matches the one taken before the
// sticker existed.
TEST(EditorText, ClosingTheSelectedStickerTakesItOffEverywhere) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  StickerRegistry &registry = e->stickerRegistry();
  const QImage before = e->flattenCanvas().qimage();
  TextStickerView *label = typeSticker(e, QStringLiteral("Gone soon"));
  ASSERT_TRUE(label);
  QPointer<StickerContainer> container = registry.selectedStickerView();
  container->setScale(2); // the handle stays 30 points wide on the screen
  // The handle rectangle is in the container's own coordinates; mapping it to the scene takes the
  // scale of 2 into account.
  const QPointF closeHandle =
      container->mapToScene(container->handleRect(StickerContainer::Handle::Close).center());
  tapCanvas(e, closeHandle);
  EXPECT_TRUE(registry.allStickerView().isEmpty());
  EXPECT_TRUE(registry.allTxtStickerView().isEmpty());
  EXPECT_EQ(registry.selectedStickerView(), nullptr);
  // Deletion happens later, so the QPointer is polled until it becomes null.
  EXPECT_TRUE(processEventsUntil([&] { return container.isNull(); }, kPatienceMs));
  EXPECT_EQ(e->flattenCanvas().qimage(), before);
  // The style controls have nothing to act on now.
  tapTab(e, TextTab::Text);
  slideToMinimum(e->text().mainSlider());
  EXPECT_EQ(e->flattenCanvas().qimage(), before);
  // Numbers are never reused.
  e->stickers().placeSticker(QStringLiteral("a1"));
  EXPECT_EQ(registry.selectedStickerView()->tag(), 2);
}

// For the Text, Stroke, Shadow and Background tabs, the red swatch and the slider minimum change
// nothing while a picture sticker is selected. Once the text sticker is selected again, the swatch
// sets that tab's colour and the minimum sets its value.
TEST(EditorText, EachTabsSwatchAndSliderStyleTextStickersOnly) {
  const QColor red = SwatchPicker().colorAt(kRedSwatch);
  struct Case {
    TextTab tab;
    std::function<bool(const TextStyle &)> swatched;
    std::function<bool(const TextStyle &)> slid; // to the slider's minimum
  };
  const Case cases[] = {
      {TextTab::Text, [&](const TextStyle &s) { return s.fill == red; },
       [](const TextStyle &s) { return qFuzzyCompare(s.opacity, 0.2); }},
      {TextTab::Stroke,
       [&](const TextStyle &s) { return s.strokeColor == red && s.fill == Qt::white; },
       [](const TextStyle &s) { return s.strokeWidth == -8; }},
      {TextTab::Shadow,
       [&](const TextStyle &s) { return s.shadowColor == red && s.shadowOffset == QPointF(5, 5); },
       [](const TextStyle &s) { return qFuzzyCompare(s.shadowOpacity, 0.2); }},
      {TextTab::Background, [&](const TextStyle &s) { return s.background == red; },
       [&](const TextStyle &s) {
         // The Background tab's slider sets the opacity, so its minimum keeps red's RGB with an
         // alpha of 0.
         return s.background == QColor(red.red(), red.green(), red.blue(), 0);
       }},
  };
  for (const Case &c : cases) {
    EditorHarness harness(solidImage(Qt::blue));
    PhotoFrameView *e = harness.editor;
    TextTool &text = e->text();
    TextStickerView *label = typeSticker(e, QStringLiteral("Style me"));
    ASSERT_TRUE(label);
    const TextStyle fresh = label->style();
    tapTab(e, c.tab);

    // With a picture sticker selected nothing changes.
    e->stickers().placeSticker(QStringLiteral("a1"));
    const QImage before = e->flattenCanvas().qimage();
    click(text.swatchPicker()->swatch(kRedSwatch));
    slideToMinimum(text.mainSlider());
    EXPECT_EQ(label->style().text, fresh.text);
    EXPECT_FALSE(c.swatched(label->style())) << "tab " << int(c.tab);
    EXPECT_FALSE(c.slid(label->style())) << "tab " << int(c.tab);
    EXPECT_EQ(e->flattenCanvas().qimage(), before) << "tab " << int(c.tab);

    // With the text sticker selected the swatch and the slider act on it.
    e->stickerRegistry().selectSticker(e->stickerRegistry().allTxtStickerView().first());
    // The slider goes to its maximum first, so the later move to the minimum is a real change on
    // every tab.
    slideToMaximum(text.mainSlider());
    click(text.swatchPicker()->swatch(kRedSwatch));
    EXPECT_TRUE(c.swatched(label->style())) << "tab " << int(c.tab);
    slideToMinimum(text.mainSlider());
    EXPECT_TRUE(c.slid(label->style())) << "tab " << int(c.tab);
    EXPECT_NE(e->flattenCanvas().qimage(), before) << "tab " << int(c.tab);
    // The tab stays for the next time the panel opens.
    EXPECT_EQ(text.parameters().tab, c.tab);
  }
}

// On the Stroke tab the colour picker sheet opens inside the editor, with its dialog made on first
// use and fitting inside the sheet. A colour set in the dialog previews on the stroke only. Done
// keeps the colour both on the sticker and in the tool's shared parameters.
TEST(EditorText, TheColourPickerPreviewsTheActiveTabAndAppliesOnDone) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  TextStickerView *label = typeSticker(e, QStringLiteral("Pick"));
  tapTab(e, TextTab::Stroke);
  click(text.colorPickerButton());
  ColorPickerSheet *picker = text.colorPicker();
  EXPECT_TRUE(panelsSettled(e));
  // Inside the phone window, on its bottom edge.
  EXPECT_TRUE(e->rect().contains(picker->panel()->geometry()));
  EXPECT_TRUE(picker->panel()->isVisible());
  // The dialog is made on first use and shows inside the sheet.
  ASSERT_NE(picker->dialog(), nullptr);
  EXPECT_TRUE(picker->dialog()->isVisible());
  // The dialog's bottom-right corner, mapped into the panel, must lie inside the panel.
  EXPECT_TRUE(picker->panel()->rect().contains(
      picker->dialog()->mapTo(picker->panel(), picker->dialog()->rect().bottomRight())));
  picker->dialog()->setCurrentColor(Qt::green);
  EXPECT_EQ(label->style().strokeColor, QColor(Qt::green));
  EXPECT_EQ(label->style().fill, QColor(Qt::white));
  // ✕ restores what was there.
  click(picker->panel()->cancelButton());
  EXPECT_EQ(label->style().strokeColor, QColor(Qt::white));
  click(text.colorPickerButton());
  picker->dialog()->setCurrentColor(Qt::yellow);
  click(picker->panel()->doneButton());
  EXPECT_EQ(label->style().strokeColor, QColor(Qt::yellow));
  EXPECT_EQ(text.parameters().strokeColor, QColor(Qt::yellow));
}

// The check runs on the second sticker over the four colour tabs in turn. On Stroke the slider
// goes to its minimum first, and the last check confirms the second sticker took the font chosen
// on the first.
TEST(EditorText, TheColourPickersPreviewIsWhatItsDoneGives) {
  // The shared values differ from the sticker's: another font was chosen on
  // a first sticker and the stroke thickened, so a colour change that takes
  // them shows it.
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  ASSERT_TRUE(typeSticker(e, QStringLiteral("First")));
  ASSERT_TRUE(stripFilled(text.fontScrollView()));
  // Clicked while the first sticker is selected, so the click changes the shared selected font.
  click(text.fontScrollView()->item(4));
  TextStickerView *label = typeSticker(e, QStringLiteral("Second"));
  ASSERT_TRUE(label);
  ColorPickerSheet *picker = text.colorPicker();
  for (const TextTab tab : {TextTab::Text, TextTab::Stroke, TextTab::Shadow, TextTab::Background}) {
    SCOPED_TRACE(int(tab));
    tapTab(e, tab);
    if (tab == TextTab::Stroke)
      slideToMinimum(text.mainSlider());
    click(text.colorPickerButton());
    ASSERT_TRUE(panelsSettled(e));
    picker->dialog()->setCurrentColor(QColor(20, 200, 90));
    // Copied before Done so it can be compared with the style Done leaves.
    const TextStyle previewed = label->style();
    click(picker->panel()->doneButton());
    EXPECT_EQ(label->style(), previewed);
    EXPECT_TRUE(panelsSettled(e));
  }
  EXPECT_EQ(label->style().font.family(), text.parameters().selectedFont.family());
}

// A tap at two fifths of the background slider's width gives an opacity strictly between 0.1 and
// 0.9. A swatch and then a picker colour must each replace the RGB while keeping that alpha within
// 0.01.
TEST(EditorText, APickedBackgroundColourKeepsTheChosenOpacity) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  TextStickerView *label = typeSticker(e, QStringLiteral("Behind"));
  ASSERT_TRUE(label);
  tapTab(e, TextTab::Background);
  Slider *slider = text.mainSlider();
  QTest::mouseClick(slider, Qt::LeftButton, {},
                    QPoint(slider->width() * 2 / 5, slider->height() / 2));
  const double opacity = slider->value();
  ASSERT_GT(opacity, 0.1);
  ASSERT_LT(opacity, 0.9);
  // A swatch, then the colour picker: each keeps the opacity.
  const QColor red = SwatchPicker().colorAt(kRedSwatch);
  click(text.swatchPicker()->swatch(kRedSwatch));
  EXPECT_EQ(label->style().background.rgb(), red.rgb());
  EXPECT_NEAR(label->style().background.alphaF(), opacity, 0.01);
  click(text.colorPickerButton());
  ASSERT_TRUE(panelsSettled(e));
  text.colorPicker()->dialog()->setCurrentColor(Qt::yellow);
  EXPECT_NEAR(label->style().background.alphaF(), opacity, 0.01);
  click(text.colorPicker()->panel()->doneButton());
  EXPECT_EQ(label->style().background.rgb(), QColor(Qt::yellow).rgb());
  EXPECT_NEAR(label->style().background.alphaF(), opacity, 0.01);
}

// Five style changes in three different orders must all end in the same style record: stroke -8,
// red fill, kerning 20, line spacing 40, right alignment and 30 points. The rendered lines must
// also sit 40 apart with their right edges on the frame's width, and stay inside the frame.
TEST(EditorText, TheStyleRecordSurvivesEveryOrderOfChanges) {
  enum Change { Stroke, Spacing, Colour, LineSpacing, Align };
  const QList<Change> orders[] = {
      {Stroke, Spacing, Colour, LineSpacing, Align},
      {Align, LineSpacing, Colour, Spacing, Stroke},
      {Colour, Align, Stroke, LineSpacing, Spacing},
  };
  const QColor red = SwatchPicker().colorAt(kRedSwatch);
  for (const QList<Change> &order : orders) {
    EditorHarness harness(solidImage(Qt::blue));
    PhotoFrameView *e = harness.editor;
    TextTool &text = e->text();
    TextStickerView *label = typeSticker(e, QStringLiteral("one two\nthree four"));
    ASSERT_TRUE(label);
    for (Change change : order) {
      switch (change) {
      case Stroke:
        tapTab(e, TextTab::Stroke);
        slideToMinimum(text.mainSlider());
        break;
      case Spacing:
        tapTab(e, TextTab::Spacing);
        // Character spacing and line spacing share the Spacing tab, each with its own slider;
        // their maxima give kerning 20 and line spacing 40.
        slideToMaximum(text.characterSpacingSlider());
        break;
      case Colour:
        tapTab(e, TextTab::Text);
        click(text.swatchPicker()->swatch(kRedSwatch));
        break;
      case LineSpacing:
        tapTab(e, TextTab::Spacing);
        slideToMaximum(text.lineSpacingSlider());
        break;
      case Align:
        tapTab(e, TextTab::Align);
        click(text.rightAlignBtn());
        break;
      }
    }
    const TextStyle &style = label->style();
    EXPECT_EQ(style.strokeWidth, -8);
    EXPECT_EQ(style.fill, red);
    EXPECT_EQ(style.kerning, 20);
    EXPECT_EQ(style.lineSpacing, 40);
    EXPECT_EQ(style.alignment, Qt::AlignRight);
    EXPECT_EQ(style.pointSize(), 30);
    // On the rendered label: right-aligned lines 40 points apart.
    const QList<QRectF> lines = label->lineRects();
    ASSERT_GE(lines.size(), 2);
    // At the point size, the frame grown to hold every line.
    EXPECT_NEAR(lines[1].top() - lines[0].bottom(), 40, 1.5);
    EXPECT_LE(lines.last().bottom(), label->frameSize().height() + 1);
    for (const QRectF &line : lines)
      EXPECT_NEAR(line.right(), label->frameSize().width(), 1.5);
  }
}

// A font tap with no text sticker leaves the selected font alone. With a sticker, item 4's family
// from fontArr goes at 30 points to both the sticker and the shared selection, and a later swatch
// keeps both.
TEST(EditorText, AFontTapKeepsThePointSize) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  // Without a text sticker a font tap changes nothing.
  const QFont initial = text.parameters().selectedFont;
  ASSERT_TRUE(stripFilled(text.fontScrollView()));
  click(text.fontScrollView()->item(4));
  EXPECT_EQ(text.parameters().selectedFont, initial);

  TextStickerView *label = typeSticker(e, QStringLiteral("Fonts"));
  click(text.fontScrollView()->item(4));
  // QList::value returns an empty string for an out-of-range index instead of failing.
  const QString family = Assets::font(text.parameters().fontArr.value(4), 30).family();
  EXPECT_EQ(label->style().font.family(), family);
  EXPECT_EQ(label->style().pointSize(), 30);
  EXPECT_EQ(text.parameters().selectedFont.family(), family);
  // A colour change afterwards keeps both.
  tapTab(e, TextTab::Text);
  click(text.swatchPicker()->swatch(kRedSwatch));
  EXPECT_EQ(label->style().font.family(), family);
  EXPECT_EQ(label->style().pointSize(), 30);
}

// A label 295 wide is built directly, with two lines holding emoji and a combining tilde. It is
// rendered once at scale 2 with a stroke, then restyled with a shadow; it must keep the 12-point
// line spacing and still draw the emoji in colour.
TEST(EditorText, EmojiLinesKeepTheLineSpacingAndTheirColours) {
  TextStyle style;
  style.text = QStringLiteral("Sun \U0001F600 fun\nn\u0303o \U0001F44D\U0001F3FD");
  style.font = Assets::font(Catalogues::kTextBoxFont, 30);
  style.lineSpacing = 12;
  style.strokeWidth = -4;
  TextStickerView label(295, style);
  // Outlining the text once must not lose the emoji afterwards.
  label.render(2);
  style.shadowOpacity = 0.5;
  label.setStyle(style);
  const QList<QRectF> lines = label.lineRects();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_NEAR(lines[1].top() - lines[0].bottom(), 12, 1.5);
  // The emoji are drawn in colour: some pixels are far from grey.
  const QImage picture = label.render(2);
  int coloured = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      // A pixel counts as coloured when it is nearly opaque (alpha above 200) and strongly
      // saturated (HSV saturation above 120); more than 50 such pixels are required.
      coloured += c.alpha() > 200 && c.hsvSaturation() > 120;
    }
  EXPECT_GT(coloured, 50);
}

// With a device scale of 1, the flattened canvas must match a render of the canvas viewport with
// the handles hidden, within 3 per colour channel. The sticker has a stroke, a shadow, a red
// background and a 10-degree turn.
TEST(EditorText, TheExportedPictureShowsWhatTheCanvasShowsWithoutHandles) {
  DeviceProfile profile;
  profile.scale = 1; // the canvas view's own pixel scale
  EditorHarness harness(solidImage(Qt::blue), profile);
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  TextStickerView *label = typeSticker(e, QStringLiteral("Two lines\nof text"));
  ASSERT_TRUE(label);
  tapTab(e, TextTab::Stroke);
  slideToMinimum(text.mainSlider()); // stroke
  tapTab(e, TextTab::Shadow);
  slideToMaximum(text.mainSlider()); // shadow
  tapTab(e, TextTab::Background);
  click(text.swatchPicker()->swatch(kRedSwatch)); // background
  label->parentItem()->setRotation(10);
  const QImage flattened = e->flattenCanvas().qimage();

  // The handles are hidden before the view is rendered, because the exported picture does not show
  // them.
  e->stickerRegistry().selectedStickerView()->showEditingHandles(false);
  CanvasView *view = e->containerView();
  // Filled with transparency first, because a fresh QImage's pixels are undefined.
  QImage shown(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::transparent);
  view->viewport()->render(&shown);
  ASSERT_EQ(shown.size(), flattened.size());
  int worst = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QColor a = shown.pixelColor(x, y), b = flattened.pixelColor(x, y);
      // The worst difference over red, green and blue; alpha is not compared.
      worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                        std::abs(a.blue() - b.blue())});
    }
  EXPECT_LE(worst, 3);
}

// Editing a one-line sticker into three lines keeps the 30-point size and each line's height. The
// frame keeps its width, its height roughly triples (within 2 points), and it grows about the
// centre, so the container stays at (150, 200) and the label's centre maps to the container's
// origin.
TEST(EditorText, EditedToThreeLinesTheStickerKeepsItsPointSizeAndItsFrameGrows) {
  EditorHarness harness(solidImage(Qt::blue));
  PhotoFrameView *e = harness.editor;
  TextTool &text = e->text();
  TextStickerView *label = typeSticker(e, QStringLiteral("Hello"));
  ASSERT_TRUE(label);
  // The label's parent item is its container; the static_cast relies on that without checking.
  auto *container = static_cast<StickerContainer *>(label->parentItem());
  container->setCenter(QPointF(150, 200));
  const QSizeF oneLine = label->frameSize();
  const qreal lineHeight = label->lineRects().first().height();

  QTest::mouseDClick(e->containerView()->viewport(), Qt::LeftButton, {},
                     onScreen(e, container->center()));
  ASSERT_TRUE(text.textView()->isVisible());
  text.textBox()->selectAll();
  QTest::keyClicks(text.textBox(), QStringLiteral("Hello"));
  QTest::keyClick(text.textBox(), Qt::Key_Return);
  QTest::keyClicks(text.textBox(), QStringLiteral("big"));
  QTest::keyClick(text.textBox(), Qt::Key_Return);
  QTest::keyClicks(text.textBox(), QStringLiteral("world"));
  click(text.textviewdoneButton());

  EXPECT_EQ(label->style().pointSize(), 30);
  const QList<QRectF> lines = label->lineRects();
  ASSERT_EQ(lines.size(), 3);
  for (const QRectF &line : lines)
    EXPECT_NEAR(line.height(), lineHeight, 0.01) << "the text is not shrunk";
  EXPECT_EQ(label->frameSize().width(), oneLine.width());
  EXPECT_NEAR(label->frameSize().height(), 3 * oneLine.height(), 2);
  // The frame grew about the sticker's centre, which stays.
  EXPECT_EQ(container->center(), QPointF(150, 200));
  EXPECT_EQ(label->mapToParent(label->boundingRect().center()), QPointF(0, 0));
}
