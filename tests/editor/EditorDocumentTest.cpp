// The editor's document on its own: working images and the undo and redo
// history, without any screen.
#include "editor/EditorDocument.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

Image solid(const QColor &color) {
  QImage pixels(4, 4, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(color);
  return Image(pixels, 1.0);
}

QColor colorOf(const Image &image) {
  return image.isNull() ? QColor() : image.qimage().pixelColor(0, 0);
}

QList<QColor> colorsOf(const QList<Image> &images) {
  QList<QColor> colors;
  for (const Image &image : images)
    colors << colorOf(image);
  return colors;
}

const QColor O = Qt::red;
const QColor A = Qt::green;
const QColor B = Qt::blue;

// A document opened on O, as the editor opens it: O is current, shown and
// the first state of the history.
struct OpenedDocument {
  OpenedDocument() : shown(&document, &EditorDocument::shownImageChanged) {
    document.setSelectedImage(solid(O));
    document.openSelectedImage();
    document.recordHistory(document.currentImg());
    shown.clear();
  }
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
    EXPECT_EQ(colorsOf(d.document.Doneredolastimage()), QList<QColor>({O, A, B}));
    // Undo and redo never move the committed image.
    EXPECT_EQ(colorOf(d.document.currentImg()), B) << "step " << index;
    ++index;
  }
}

TEST(EditorDocument, RightAfterOpeningUndoShowsThePhotoThenRedoBringsItBack) {
  OpenedDocument d;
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
  EXPECT_EQ(colorOf(d.document.currentImg()), A); // previews start from before the undo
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
  d.document.showImage(solid(B));
  EXPECT_EQ(d.lastShown(), B);
  EXPECT_EQ(colorOf(d.document.backUpImg()), A);
  EXPECT_EQ(colorOf(d.document.currentImg()), O);
  EXPECT_EQ(d.document.Doneundoarray().size(), 1);
}
