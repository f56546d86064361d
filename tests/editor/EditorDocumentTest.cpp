// The editor's document on its own: working images and the undo and redo
// history, without any screen.
#include "editor/EditorDocument.h"
#include "editor/HistoryImage.h"
#include "editor/HistoryStore.h"

#include "TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// A 4 × 4 image at scale 1 is small enough for dozens of history states, and it is uniform, so its
// first pixel names the whole state.
Image solid(const QColor &color) {
  QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(color);
  return Image(pixels, 1.0);
}

// A null image maps to an invalid QColor, which the step tables below use to mean that nothing was
// shown.
QColor colorOf(const Image &image) {
  return image.isNull() ? QColor() : image.qimage().pixelColor(0, 0);
}

QList<QColor> colorsOf(const QList<HistoryImage> &states) {
  QList<QColor> colors;
  for (const HistoryImage &state : states)
    colors << colorOf(state.image());
  return colors;
}

const QColor O = Qt::red;
const QColor A = Qt::green;
const QColor B = Qt::blue;

// A document opened on O, as the editor opens it: O is current, shown and
// the first state of the history.
struct OpenedDocument {
  // document is declared before shown, so it exists when the spy connects to it; the spy is
  // cleared at the end so tests see only emissions made after opening.
  OpenedDocument() : shown(&document, &EditorDocument::shownImageChanged) {
    document.setSelectedImage(solid(O));
    document.openSelectedImage();
    // openSelectedImage records no history by itself, so the fixture records the opened photo as
    // the first state.
    document.recordHistory(document.currentImg());
    shown.clear();
  }
  // A preview first becomes backUpImg, which commitWorkingImage then commits; with no preview
  // pending, commitWorkingImage returns false.
  void commit(const QColor &color) {
    document.showPreview(solid(color));
    document.commitWorkingImage();
  }
  QColor lastShown() const {
    return shown.isEmpty() ? QColor() : colorOf(shown.last().at(0).value<Image>());
  }

  EditorDocument document;
  QSignalSpy shown;
};

} // namespace

TEST(EditorDocument, OpeningMakesTheHandedOverPhotoCurrentAndShown) {
  EditorDocument document;
  QSignalSpy shown(&document, &EditorDocument::shownImageChanged);
  document.setSelectedImage(solid(O));
  document.openSelectedImage();
  EXPECT_EQ(colorOf(document.currentImg()), O);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(colorOf(shown.at(0).at(0).value<Image>()), O);
  EXPECT_TRUE(document.Doneundoarray().isEmpty()); // the editor records it
}

TEST(EditorDocument, CommitTakesThePreviewIntoTheHistory) {
  OpenedDocument d;
  d.document.showPreview(solid(A));
  EXPECT_EQ(d.lastShown(), A);
  EXPECT_EQ(colorOf(d.document.backUpImg()), A);
  EXPECT_EQ(colorOf(d.document.currentImg()), O); // not yet committed
  d.document.commitWorkingImage();
  EXPECT_EQ(colorOf(d.document.currentImg()), A);
  EXPECT_EQ(colorsOf(d.document.Doneundoarray()), QList<QColor>({O, A}));
  EXPECT_EQ(colorsOf(d.document.Doneredolastimage()), QList<QColor>({O, A}));
  EXPECT_TRUE(d.document.Doneredoarray().isEmpty());
}

TEST(EditorDocument, UndoAndRedoWalkTheTwoStacks) {
  OpenedDocument d;
  d.commit(A);
  d.commit(B);
  struct Step {
    bool undo;
    QColor shows; // invalid: nothing happens
    QList<QColor> undoList;
    QList<QColor> redoList;
  };
  // Traced from undo {O, A, B}: each undo drops the top of the undo list, shows the new top and
  // appends it to the redo list. When only O is left, undo removes it and shows O itself, and with
  // nothing left it returns nothing. Each redo drops the last redo entry and shows the one before
  // it, except the final redo, which shows the last of Doneredolastimage.
  const Step steps[] = {
      {true, A, {O, A}, {A}},
      {true, O, {O}, {A, O}},
      {true, O, {}, {A, O, O}}, // the handed-over photo
      {true, QColor(), {}, {A, O, O}},
      {false, O, {O}, {A, O}},
      {false, A, {O, A}, {A}},
      {false, B, {O, A, B}, {}}, // the newest commit, from Doneredolastimage
      {false, QColor(), {O, A, B}, {}},
  };
  int index = 0;
  // current follows what the document should take as the base of the next edit; steps that show
  // nothing leave it unchanged.
  QColor current = B;
  for (const Step &step : steps) {
    d.shown.clear();
    const std::optional<Image> result = step.undo ? d.document.undo() : d.document.redo();
    if (step.shows.isValid()) {
      ASSERT_TRUE(result.has_value()) << "step " << index;
      EXPECT_EQ(colorOf(*result), step.shows) << "step " << index;
      EXPECT_EQ(d.lastShown(), step.shows) << "step " << index;
      EXPECT_EQ(colorOf(d.document.backUpImg()), step.shows) << "step " << index;
    } else {
      EXPECT_FALSE(result.has_value()) << "step " << index;
      EXPECT_TRUE(d.shown.isEmpty()) << "step " << index;
    }
    EXPECT_EQ(colorsOf(d.document.Doneundoarray()), step.undoList) << "step " << index;
    EXPECT_EQ(colorsOf(d.document.Doneredoarray()), step.redoList) << "step " << index;
    // No step of undo or redo here alters Doneredolastimage.
    EXPECT_EQ(colorsOf(d.document.Doneredolastimage()), QList<QColor>({O, A, B}));
    // What undo or redo shows is the base of the next edit.
    if (step.shows.isValid())
      current = step.shows;
    EXPECT_EQ(colorOf(d.document.currentImg()), current) << "step " << index;
    ++index;
  }
}

TEST(EditorDocument, RightAfterOpeningUndoShowsThePhotoThenRedoBringsItBack) {
  OpenedDocument d;
  // Right after opening the history is {O}, so the first undo takes the handed-over photo as the
  // last state, leaving the undo list empty and the redo list {O}.
  EXPECT_EQ(colorOf(d.document.undo().value_or(Image())), O);
  EXPECT_TRUE(d.document.Doneundoarray().isEmpty());
  EXPECT_FALSE(d.document.undo().has_value());
  EXPECT_EQ(colorsOf(d.document.Doneredoarray()), QList<QColor>({O}));
  EXPECT_EQ(colorOf(d.document.redo().value_or(Image())), O); // last of Doneredolastimage
  EXPECT_EQ(colorsOf(d.document.Doneundoarray()), QList<QColor>({O}));
}

TEST(EditorDocument, ReplacingThePhotoRecordsItAndDropsTheCutOut) {
  OpenedDocument d;
  const QColor N = Qt::yellow;
  d.document.setAutoBgImg(solid(Qt::cyan));
  // One call sets the selected and current image, shows it, appends it to both history lists and
  // drops the cut-out.
  d.document.replaceDocumentPhoto(solid(N));
  EXPECT_EQ(d.lastShown(), N);
  EXPECT_EQ(colorOf(d.document.selectedImage()), N);
  EXPECT_EQ(colorOf(d.document.currentImg()), N);
  EXPECT_FALSE(d.document.autoBgImg().has_value());
  EXPECT_EQ(colorsOf(d.document.Doneundoarray()), QList<QColor>({O, N}));
  EXPECT_EQ(colorsOf(d.document.Doneredolastimage()), QList<QColor>({O, N}));
  // Undo shows the previous photo, though selectedImage is already N; a
  // further undo shows N, the selected image.
  EXPECT_EQ(colorOf(d.document.undo().value_or(Image())), O);
  EXPECT_EQ(colorOf(d.document.undo().value_or(Image())), N);
}

TEST(EditorDocument, CommitAfterUndoKeepsTheRedoList) {
  OpenedDocument d;
  d.commit(A);
  d.document.undo();                              // shows O
  EXPECT_EQ(colorOf(d.document.currentImg()), O); // the next edit starts from what is shown
  // After the undo, the undo list is {O} and the redo list {O}. Committing B only appends B to the
  // undo list, so the redo list stays {O}, and its single redo shows B from Doneredolastimage.
  d.commit(B);
  EXPECT_EQ(colorsOf(d.document.Doneredoarray()), QList<QColor>({O}));
  EXPECT_EQ(colorsOf(d.document.Doneundoarray()), QList<QColor>({O, B}));
  // The last redo step shows the newest commit.
  EXPECT_EQ(colorOf(d.document.redo().value_or(Image())), B);
}

TEST(EditorDocument, ClearingEmptiesEveryList) {
  OpenedDocument d;
  d.commit(A);
  d.document.undo();
  d.document.clearHistory();
  EXPECT_TRUE(d.document.Doneundoarray().isEmpty());
  EXPECT_TRUE(d.document.Doneredoarray().isEmpty());
  EXPECT_TRUE(d.document.Doneredolastimage().isEmpty());
  EXPECT_FALSE(d.document.undo().has_value());
  EXPECT_FALSE(d.document.redo().has_value());
}

TEST(EditorDocument, ShowingAnImageChangesNoWorkingImage) {
  OpenedDocument d;
  d.document.showPreview(solid(A));
  // showImage only emits shownImageChanged: backUpImg keeps the preview A and currentImg keeps the
  // committed O.
  d.document.showImage(solid(B));
  EXPECT_EQ(d.lastShown(), B);
  EXPECT_EQ(colorOf(d.document.backUpImg()), A);
  EXPECT_EQ(colorOf(d.document.currentImg()), O);
  EXPECT_EQ(d.document.Doneundoarray().size(), 1);
}

TEST(EditorDocument, NothingEmptyIsEverCommitted) {
  OpenedDocument d;
  // A fresh document, then after an undo: nothing pending is no commit.
  EXPECT_FALSE(d.document.commitWorkingImage());
  // An empty Image is refused too, leaving the history at {O}.
  EXPECT_FALSE(d.document.commit(Image()));
  EXPECT_EQ(colorsOf(d.document.Doneundoarray()), QList<QColor>({O}));
  EXPECT_EQ(colorOf(d.document.currentImg()), O);
}

TEST(EditorDocument, ACommitOrAnUndoDropsTheCutOut) {
  OpenedDocument d;
  d.document.setAutoBgImg(solid(Qt::cyan));
  d.commit(A);
  EXPECT_FALSE(d.document.autoBgImg().has_value());
  d.document.setAutoBgImg(solid(Qt::cyan));
  // An undo drops a cut-out set after the commit, just as the commit dropped the earlier one.
  d.document.undo();
  EXPECT_FALSE(d.document.autoBgImg().has_value());
}

TEST(EditorDocument, PreviewsRenderFromAProxyAtThePreviewSize) {
  EditorDocument document;
  QImage pixels(1200, 1600, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::red);
  // 1200 × 1600 pixels at scale 2 is 600 × 800 points; a 300 × 400 pixel preview size gives a
  // proxy at a quarter of the width with the same points.
  document.setSelectedImage(Image(pixels, 2.0));
  document.openSelectedImage();
  document.setPreviewSizePx(QSize(300, 400));
  const Image proxy = document.previewBase();
  EXPECT_FALSE(document.previewIsFullResolution());
  EXPECT_EQ(proxy.sizePx(), QSize(300, 400));
  EXPECT_EQ(proxy.sizePt(), document.currentImg().sizePt()); // same points, fewer pixels
  EXPECT_EQ(colorOf(proxy), QColor(Qt::red));
  // A photo no larger than the canvas is its own preview base.
  document.setCurrentImg(solid(A));
  EXPECT_TRUE(document.previewIsFullResolution());
  EXPECT_EQ(document.previewBase().qimage().cacheKey(), document.currentImg().qimage().cacheKey());
}

TEST(EditorDocument, HistoryPastItsBudgetWaitsInFilesAndLosesNothing) {
  OpenedDocument d;
  const qint64 stateBytes = solid(O).qimage().sizeInBytes();
  // The budget holds three states while seven get recorded, so the oldest ones have to leave
  // memory.
  d.document.historyStore().setBudgetBytes(3 * stateBytes);
  const QList<QColor> colors = {Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta, Qt::gray};
  for (const QColor &color : colors)
    d.commit(color);
  EXPECT_LE(d.document.historyStore().residentBytes(), 3 * stateBytes);
  const QList<HistoryImage> &states = d.document.Doneundoarray();
  ASSERT_EQ(states.size(), 7);
  EXPECT_FALSE(states.first().isResident());
  EXPECT_TRUE(states.last().isResident());
  EXPECT_EQ(colorsOf(states), QList<QColor>({O}) + colors);
  // Undo all the way back brings every state back from its file, exactly.
  for (qsizetype i = colors.size() - 2; i >= 0; --i)
    EXPECT_EQ(colorOf(d.document.undo().value_or(Image())), colors[i]);
  EXPECT_EQ(colorOf(d.document.undo().value_or(Image())), O);
  EXPECT_EQ(d.document.undo().value_or(Image()).qimage(), solid(O).qimage());
}

TEST(HistoryStore, AStateMovedToAFileComesBackPixelForPixel) {
  // Not square and not uniform, so a swapped width and height or a shifted
  // row shows.
  const Image photo(test::makeTestPhoto(70, 40), 2.0);
  HistoryStore store;
  // The budget is exactly one state, so recording the second state pushes the first out to its
  // file.
  store.setBudgetBytes(photo.qimage().sizeInBytes());
  const HistoryImage first = store.record(photo);
  const HistoryImage second = store.record(Image(test::makeTestPhoto(70, 40).mirrored(), 2.0));
  ASSERT_FALSE(first.isResident());
  EXPECT_TRUE(second.isResident());
  const Image back = first.image();
  EXPECT_EQ(back.sizePx(), QSize(70, 40));
  EXPECT_EQ(back.scale(), 2.0);
  // The images are compared after conversion to the original format, so only pixel values, size
  // and scale need to survive the file.
  EXPECT_EQ(back.qimage().convertToFormat(photo.qimage().format()), photo.qimage());
}
