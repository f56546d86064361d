/*
 * Checks that the filter strip's look thumbnails are written to the StripPictureStore folder on
 * the first open and read back on the next. Two editors over the same 60 by 80 test photo are
 * opened one after the other, each in its own scope, and their strips must show identical
 * pictures. The store is pointed at a fresh temporary folder so no earlier run can supply
 * thumbnails, and it is reset at the end.
 */
#include "editor/FiltersTool.h"
#include "editor/PhotoFrameView.h"
#include "ui/StripPictureStore.h"
#include "ui/ThumbnailStrip.h"

#include "EditorHarness.h"
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace parvello {
namespace {

using namespace test;

// Collects the pictures in strip order, so two strips compare equal only if every look shows the
// same image at the same position.
QList<QImage> lookPictures(ThumbnailStrip *strip) {
  QList<QImage> pictures;
  for (ThumbnailStripButton *item : strip->items())
    pictures << item->image().qimage();
  return pictures;
}

TEST(FilterStripCache, ASecondOpenShowsTheStoredLookThumbnails) {
  QTemporaryDir cache;
  StripPictureStore::setFolder(cache.path());
  QList<QImage> first;
  {
    EditorHarness harness(Image(makeTestPhoto(60, 80), 1.0));
    ThumbnailStrip *strip = harness.editor->filters().filterScrollView();
    ASSERT_TRUE(stripFilled(strip));
    first = lookPictures(strip);
  }
  // Every look but "none" has its entry.
  const int looks = first.size() - 1;
  EXPECT_EQ(QDir(cache.path()).entryList({"*.png"}, QDir::Files).size(), looks);
  {
    EditorHarness harness(Image(makeTestPhoto(60, 80), 1.0));
    ThumbnailStrip *strip = harness.editor->filters().filterScrollView();
    ASSERT_TRUE(stripFilled(strip));
    EXPECT_EQ(lookPictures(strip), first);
  }
  StripPictureStore::setFolder({});
}

} // namespace
} // namespace parvello
