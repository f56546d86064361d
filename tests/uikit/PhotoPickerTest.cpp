/*
 * Tests photo album listing, background thumbnail decoding and the photo picker screen against
 * real picture files written into temporary folders. Helpers write files with chosen modification
 * ages, so newest-first order is fixed. The PickerTest fixture builds two album folders, points
 * the settings store at a temporary file and presents a picker on a phone window. Listing and
 * decoding finish asynchronously, so tests pump events with test::processEventsUntil until a
 * signal count or state flag says the work is done, then inspect the picker's collections, labels
 * and alerts.
 */
#include "uikit/PhotoPicker.h"
#include "services/PhotoLibrary.h"
#include "services/Settings.h"
#include "uikit/AlbumChipCell.h"
#include "uikit/AlertView.h"
#include "uikit/PhoneWindow.h"
#include "uikit/PhotoAlbums.h"
#include "uikit/PhotoGridCell.h"
#include "uikit/ThumbnailLoader.h"

#include "PhotoSamples.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace parvello;

namespace {

// Writes a picture file and gives it a modification time `ageS` seconds ago.
void writePhoto(
    const QString &path, const QImage &image, int ageS,
    QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone) {
  // The orientation is written as metadata, so the stored pixels stay as given and only a reader
  // that applies the tag sees the picture turned.
  QImageWriter writer(path);
  writer.setTransformation(orientation);
  // A failed ASSERT here returns only from this helper, so the calling test carries on with the
  // failure recorded.
  ASSERT_TRUE(writer.write(image)) << writer.errorString().toStdString();
  // The file is reopened after writing because QFile::setFileTime works only on an open file; the
  // age decides where the photo lands in newest-first order.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageS),
                               QFileDevice::FileModificationTime));
}

// Writes raw bytes for files that must not be valid pictures or that tests build by hand, aged
// like writePhoto.
void writeFile(const QString &path, const QByteArray &bytes, int ageS = 0) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageS),
                               QFileDevice::FileModificationTime));
}

// Strips folders so expectations do not depend on where the temporary directory lives.
QStringList names(const QStringList &paths) {
  QStringList result;
  for (const QString &path : paths)
    result << QFileInfo(path).fileName();
  return result;
}

// Each test gets fresh folders: First holds two photos and a text file, Second holds one photo.
class PickerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // Album choices and added folders are stored through Settings, so redirecting it keeps tests
    // from reading or leaving each other's state.
    Settings::setFileName(dir.filePath("Parvello.conf"));
    QDir().mkpath(first());
    QDir().mkpath(second());
    // Ages of 300 s and 10 s put new.png before old.jpg; notes.txt is newer still and must be
    // skipped, not listed first.
    writePhoto(first() + "/old.jpg", test::makeTestPhoto(40, 30), 300);
    writePhoto(first() + "/new.png", test::makeTestPhoto(30, 40), 10);
    writeFile(first() + "/notes.txt", "not a photo", 5);
    writePhoto(second() + "/only.jpg", test::makeTestPhoto(64, 48), 20);
    window.setRootViewController(new ViewController);
    window.show();
  }
  void TearDown() override {
    // Clearing the file name and the folder chooser stops one test's settings or stubbed dialog
    // from answering in the next.
    Settings::setFileName({});
    PhotoPicker::setFolderChooser({});
  }

  QString first() const { return dir.filePath("First"); }
  QString second() const { return dir.filePath("Second"); }
  // First is the library and Second an added folder, so the picker shows exactly two albums, at
  // indexes 0 and 1.
  QList<PhotoAlbum> albums() const { return PhotoAlbums::make(first(), {}, {second()}); }

  // The counter is reset and connected before presenting, so an albumListed sent during
  // presentation is still counted.
  PhotoPicker *present(const QString &lastSelected = {}) {
    auto *picker = new PhotoPicker(albums());
    // Set before presenting, because the picker picks its opening album when it is presented.
    picker->lastSelectedCollection = lastSelected;
    listed = 0;
    QObject::connect(picker, &PhotoPicker::albumListed, [this] { ++listed; });
    window.rootViewController()->presentViewController(picker, false);
    EXPECT_TRUE(test::processEventsUntil([&] { return listed > 0; }));
    return picker;
  }

  // Waits until every cell in view shows its thumbnail (or its mark).
  static bool thumbnailsShown(PhotoPicker *picker) {
    // A cell is done when it has a thumbnail or carries the unreadable mark; a broken file never
    // gets a thumbnail, so without the second check the wait would run to its timeout.
    return test::processEventsUntil([&] {
      for (CollectionViewCell *cell : picker->photoCollection->visibleCells()) {
        auto *photo = static_cast<PhotoGridCell *>(cell);
        if (photo->thumbnail().isNull() && !photo->isUnreadable())
          return false;
      }
      return true;
    });
  }

  // Declared first so it is destroyed last, after the window and any picker it holds.
  QTemporaryDir dir;
  PhoneWindow window;
  int listed = 0;
};

} // namespace

// Listing keeps still pictures only, newest modification time first, and orders equal times by
// name.
TEST(PhotoAlbums, ListsStillPicturesNewestFirstAndSkipsEverythingElse) {
  QTemporaryDir dir;
  writePhoto(dir.filePath("a.jpg"), test::makeTestPhoto(8, 8), 300);
  writePhoto(dir.filePath("b.png"), test::makeTestPhoto(8, 8), 100);
  writePhoto(dir.filePath("c.JPG"), test::makeTestPhoto(8, 8), 200);
  // Same time: by name.
  writePhoto(dir.filePath("e.jpg"), test::makeTestPhoto(8, 8), 400);
  // Written after e.jpg with the same age, so only the name tie-break can put it first.
  writePhoto(dir.filePath("d.jpg"), test::makeTestPhoto(8, 8), 400);
  writeFile(dir.filePath("notes.txt"), "text", 1);
  writeFile(dir.filePath("clip.mp4"), "movie", 1);
  writeFile(dir.filePath("drawing.svg"), "<svg/>", 1);
  // The hidden file is the newest of all, so listing it would show up at the front.
  writePhoto(dir.filePath(".hidden.jpg"), test::makeTestPhoto(8, 8), 1);
  // A folder named like a picture must not be taken for one.
  QDir(dir.path()).mkdir("sub.jpg");
  EXPECT_EQ(names(PhotoAlbums::photosIn(dir.path())),
            (QStringList{"b.png", "c.JPG", "a.jpg", "d.jpg", "e.jpg"}));
  // A missing folder lists as empty rather than failing.
  EXPECT_TRUE(PhotoAlbums::photosIn(dir.filePath("missing")).isEmpty());
}

// The library leads even before it exists; standard folders appear only if present, so Downloads
// is dropped; added folders are marked, and duplicates of a standard folder (even with a trailing
// slash) or of the library are dropped, giving "Parvello", "Pictures", "Desktop", "Extra+".
TEST(PhotoAlbums, TheLibraryComesFirstAndEachFolderOnce) {
  QTemporaryDir dir;
  for (const char *name : {"Pictures", "Desktop", "Extra"})
    QDir(dir.path()).mkdir(name);
  const QString library = dir.filePath("Pictures/Parvello"); // not made yet
  const QList<PhotoAlbum> albums = PhotoAlbums::make(
      library, {dir.filePath("Pictures"), dir.filePath("Desktop"), dir.filePath("Downloads")},
      {dir.filePath("Extra"), dir.filePath("Desktop/"), library});
  QStringList titles;
  for (const PhotoAlbum &album : albums)
    titles << album.title + (album.added ? "+" : "");
  EXPECT_EQ(titles, (QStringList{"Parvello", "Pictures", "Desktop", "Extra+"}));
  EXPECT_EQ(albums.first().folder, library);
}

// Adding a missing folder fails; adding an existing folder twice succeeds both times but stores it
// once.
TEST(PhotoAlbums, AddedFoldersAndTheLastAlbumAreRemembered) {
  QTemporaryDir dir;
  Settings::setFileName(dir.filePath("Parvello.conf"));
  PhotoLibrary::setCurrentFolder(dir.filePath("Library"));
  QDir(dir.path()).mkdir("Trips");
  EXPECT_FALSE(PhotoAlbums::addFolder(dir.filePath("missing")));
  EXPECT_TRUE(PhotoAlbums::addFolder(dir.filePath("Trips")));
  EXPECT_TRUE(PhotoAlbums::addFolder(dir.filePath("Trips")));
  EXPECT_EQ(PhotoAlbums::addedFolders(), QStringList{dir.filePath("Trips")});
  // available() puts the current library first, even though its folder was never made, and added
  // folders last.
  const QList<PhotoAlbum> albums = PhotoAlbums::available();
  ASSERT_GE(albums.size(), 2);
  EXPECT_EQ(albums.first().folder, dir.filePath("Library"));
  EXPECT_EQ(albums.last().folder, dir.filePath("Trips"));
  EXPECT_TRUE(albums.last().added);

  EXPECT_TRUE(PhotoAlbums::lastSelectedCollection().isEmpty());
  PhotoAlbums::setLastSelectedCollection(dir.filePath("Trips"));
  EXPECT_EQ(PhotoAlbums::lastSelectedCollection(), dir.filePath("Trips"));
  // No fixture here, so the library folder and settings file are reset by hand.
  PhotoLibrary::setCurrentFolder({});
  Settings::setFileName({});
}

TEST(ThumbnailLoader, DecodesASquareAtThumbnailSizeTheRightWayUp) {
  QTemporaryDir dir;
  // Stored on its side with an orientation that turns it upright: the
  // upright picture is 300 wide and 400 high, red over blue.
  const QImage upright = test::redOverBlue(300, 400);
  const QString path = dir.filePath("turned.jpg");
  writePhoto(path, upright.transformed(QTransform().rotate(-90)), 0,
             QImageIOHandler::TransformationRotate90);
  // If this size came out 400 by 300 the tag was lost and the checks below would prove nothing.
  ASSERT_EQ(Image::fromFile(path).sizePx(), QSize(300, 400)) << "the fixture must be turned";
  const QImage thumb = ThumbnailLoader::decode(path, 60);
  ASSERT_EQ(thumb.size(), QSize(60, 60));
  // The thumbnail is a square from the middle: red near its top and blue near its bottom holds
  // only if it was turned upright first, since a sideways picture would split left and right.
  EXPECT_GT(qRed(thumb.pixel(30, 5)), 200);
  EXPECT_GT(qBlue(thumb.pixel(30, 55)), 200);
  // A picture smaller than a thumbnail keeps its size.
  writePhoto(dir.filePath("small.png"), test::makeTestPhoto(20, 12), 0);
  // A 20 by 12 picture gives a 12 by 12 square: the short side, not enlarged to 60.
  EXPECT_EQ(ThumbnailLoader::decode(dir.filePath("small.png"), 60).size(), QSize(12, 12));
  writeFile(dir.filePath("broken.jpg"), "\xff\xd8\xff\xe0 nothing");
  // A file whose content is not a readable picture gives a null image instead of an error.
  EXPECT_TRUE(ThumbnailLoader::decode(dir.filePath("broken.jpg"), 60).isNull());
}

TEST(ThumbnailLoader, PhoneFormatsAndTurnedPngsGetUprightThumbnails) {
  QTemporaryDir dir;
  const QImage upright = test::redOverBlue(120, 160);
  const QImage stored = upright.transformed(QTransform().rotate(-90));
  writeFile(dir.filePath("phone.heic"), test::heifPhoto(upright, test::HeifCodec::Hevc));
  writeFile(dir.filePath("phone.avif"), test::heifPhoto(stored, test::HeifCodec::Av1, 6));
  writeFile(dir.filePath("turned.png"), test::pngWithChunks(stored, test::exifWithOrientation(6)));
  // All three files have about the same age, so they are sorted to compare names regardless of
  // order.
  QStringList listed = names(PhotoAlbums::photosIn(dir.path()));
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"phone.avif", "phone.heic", "turned.png"}));
  // The HEIC is stored upright; the AVIF and PNG are stored turned with an orientation value the
  // decoder must apply, so all three must come out red over blue.
  for (const char *name : {"phone.heic", "phone.avif", "turned.png"}) {
    const QImage thumb = ThumbnailLoader::decode(dir.filePath(name), 60);
    ASSERT_EQ(thumb.size(), QSize(60, 60)) << name;
    EXPECT_GT(qRed(thumb.pixel(30, 5)), 200) << name;
    EXPECT_GT(qBlue(thumb.pixel(30, 55)), 200) << name;
  }
}

// Lets an open that waits on the FIFO at `path` go on: a writer comes and goes.
void releaseFifo(const QString &path) {
  // A reader blocked opening the FIFO returns once a writer opens it; with no reader a
  // non-blocking write open just fails, so this is harmless if nothing waits.
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0)
    ::close(fd);
}

// A link with a picture name pointing at a FIFO is left out of listings, and reading it directly
// must fail quickly instead of waiting for a writer.
TEST(ThumbnailLoader, ALinkToAFifoNeverBlocksAThumbnailOrAPreview) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("f");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString link = dir.filePath("x.jpg");
  ASSERT_TRUE(QFile::link(fifo, link));
  writePhoto(dir.filePath("a.png"), test::makeTestPhoto(50, 50), 0);
  EXPECT_EQ(names(PhotoAlbums::photosIn(dir.path())), QStringList{"a.png"});

  // Run on its own thread with a 10 s limit; a hung call is released through releaseFifo, because
  // the std::async future would otherwise block in get() and in its destructor.
  auto preview = std::async(std::launch::async, [&] { return ThumbnailLoader::preview(link, 32); });
  const bool previewReturned =
      preview.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!previewReturned)
    releaseFifo(fifo);
  EXPECT_TRUE(previewReturned);
  EXPECT_TRUE(preview.get().isNull());

  // Held in a unique_ptr so it can be destroyed at a chosen point, after any stuck job has been
  // released.
  auto loader = std::make_unique<ThumbnailLoader>(32);
  loader->thumbnail(link);
  const bool failed = test::processEventsUntil([&] { return loader->failed(link); }, 10000);
  if (!failed)
    releaseFifo(fifo);
  EXPECT_TRUE(failed);
  loader.reset(); // waits for its work, so this returns only when nothing waits on the FIFO
}

// The first request returns null and starts a decode; a repeat while decoding returns null without
// a second job, and loaded is sent once per path, failures included.
TEST(ThumbnailLoader, CachesAndReportsEachRequestOnce) {
  QTemporaryDir dir;
  writePhoto(dir.filePath("a.png"), test::makeTestPhoto(50, 50), 0);
  writeFile(dir.filePath("b.jpg"), "broken");
  ThumbnailLoader loader(32);
  QStringList reported;
  QObject::connect(&loader, &ThumbnailLoader::loaded, [&](const QString &path, const QImage &) {
    reported << QFileInfo(path).fileName();
  });
  EXPECT_TRUE(loader.thumbnail(dir.filePath("a.png")).isNull());
  EXPECT_TRUE(loader.thumbnail(dir.filePath("b.jpg")).isNull());
  EXPECT_TRUE(loader.thumbnail(dir.filePath("a.png")).isNull()); // still decoding: no second job
  ASSERT_TRUE(test::processEventsUntil([&] { return reported.size() == 2; }));
  // Once loaded, the image comes straight from the cache at 32 by 32.
  EXPECT_EQ(loader.thumbnail(dir.filePath("a.png")).size(), QSize(32, 32));
  EXPECT_TRUE(loader.failed(dir.filePath("b.jpg")));
  // A known failure stays null without a new job: after the loader goes idle, b.jpg is still
  // reported only once.
  EXPECT_TRUE(loader.thumbnail(dir.filePath("b.jpg")).isNull());
  ASSERT_TRUE(test::processEventsUntil([&] { return loader.isIdle(); }));
  reported.sort();
  EXPECT_EQ(reported, (QStringList{"a.png", "b.jpg"}));
}

TEST(ThumbnailLoader, DropsWaitingRequestsThatAreNoLongerWanted) {
  QTemporaryDir dir;
  writePhoto(dir.filePath("0.png"), test::makeTestPhoto(200, 200), 0);
  QStringList paths;
  // 0.png is written before the loop; the other 39 are copies, giving 40 identical jobs.
  for (int i = 0; i < 40; ++i) {
    paths << dir.filePath(QString("%1.png").arg(i));
    if (i > 0) {
      ASSERT_TRUE(QFile::copy(paths.first(), paths.last()));
    }
  }
  ThumbnailLoader loader(32);
  QStringList reported;
  QObject::connect(&loader, &ThumbnailLoader::loaded,
                   [&](const QString &path, const QImage &) { reported << path; });
  for (const QString &path : paths)
    loader.thumbnail(path);
  // Only the decodes already running and the wanted requests finish.
  loader.keepOnly({paths.last(), paths.at(20)});
  ASSERT_TRUE(test::processEventsUntil([&] { return loader.isIdle(); }));
  EXPECT_LE(reported.size(), QThread::idealThreadCount() + 2);
  EXPECT_TRUE(reported.contains(paths.at(20)));
  EXPECT_FALSE(reported.contains(paths.at(10)));
}

// Two photos, newest first, with thumbnails drawn once decoding finishes.
TEST_F(PickerTest, ShowsTheFirstAlbumsPhotosNewestFirstWithThumbnails) {
  PhotoPicker *picker = present();
  EXPECT_EQ(picker->currentAlbum(), 0);
  EXPECT_EQ(names(picker->photos()), (QStringList{"new.png", "old.jpg"}));
  EXPECT_EQ(picker->photoCollection->numberOfItems(), 2);
  ASSERT_TRUE(thumbnailsShown(picker));
  auto *newest = static_cast<PhotoGridCell *>(picker->photoCollection->cellForItem(0));
  EXPECT_EQ(QFileInfo(newest->path()).fileName(), "new.png");
  EXPECT_FALSE(newest->thumbnail().isNull());
  // Square cells, four to a row; a short row starts at the left like the others.
  const QRectF frame = picker->photoCollection->layoutFrameForItem(1);
  EXPECT_EQ(frame.width(), frame.height());
  // Four columns with three gaps across a grid the formula assumes is 375 points wide; item 1
  // starts one cell and one gap from the left edge.
  EXPECT_NEAR(frame.width(), (375 - 3 * PhotoPicker::kSpacing) / 4, 1);
  EXPECT_EQ(frame.left(), frame.width() + PhotoPicker::kSpacing);
  // The empty-folder message stays hidden while the album has photos.
  EXPECT_TRUE(picker->emptyLabel->isHidden());
}

// The remembered folder selects album 1 at once; collectionOpened fires for each album opened, so
// opening Second then First reports both in that order.
TEST_F(PickerTest, OpensTheAlbumChosenLastAndReportsEachAlbumOpened) {
  QStringList opened;
  auto *picker = new PhotoPicker(albums());
  picker->lastSelectedCollection = second();
  QObject::connect(picker, &PhotoPicker::collectionOpened,
                   [&](const QString &folder) { opened << folder; });
  window.rootViewController()->presentViewController(picker, false);
  EXPECT_EQ(picker->currentAlbum(), 1);
  ASSERT_TRUE(test::processEventsUntil([&] { return !picker->isListing(); }));
  EXPECT_EQ(names(picker->photos()), QStringList{"only.jpg"});

  // Tapping the first album's chip opens it.
  CollectionViewCell *chip = picker->albumCollection->cellForItem(0);
  ASSERT_NE(chip, nullptr);
  QTest::mouseClick(chip, Qt::LeftButton);
  EXPECT_EQ(picker->currentAlbum(), 0);
  ASSERT_TRUE(test::processEventsUntil([&] { return !picker->isListing(); }));
  EXPECT_EQ(picker->photos().size(), 2);
  EXPECT_EQ(opened, (QStringList{second(), first()}));

  // An album that is gone opens the first one.
  auto *again = new PhotoPicker(albums());
  again->lastSelectedCollection = dir.filePath("Vanished");
  // The first picker is dismissed so the new one is the only screen on top.
  window.rootViewController()->dismissViewControllerAnimated(false);
  window.rootViewController()->presentViewController(again, false);
  // A remembered folder that matches no album falls back to index 0.
  EXPECT_EQ(again->currentAlbum(), 0);
}

TEST_F(PickerTest, TappingAPhotoReadsItAtFullSize) {
  PhotoPicker *picker = present();
  QString pickedPath;
  Image picked;
  QObject::connect(picker, &PhotoPicker::didPickPhoto,
                   [&](const QString &path, const Image &photo) {
                     pickedPath = path;
                     picked = photo;
                   });
  // Item 1 is old.jpg, the older photo, and its picked image must be the full 40 by 30, not a
  // thumbnail.
  CollectionViewCell *cell = picker->photoCollection->cellForItem(1);
  ASSERT_NE(cell, nullptr);
  QTest::mouseClick(cell, Qt::LeftButton);
  ASSERT_TRUE(test::processEventsUntil([&] { return !picked.isNull(); }));
  EXPECT_EQ(pickedPath, first() + "/old.jpg");
  EXPECT_EQ(picked.sizePx(), QSize(40, 30));
}

TEST_F(PickerTest, AnUnreadablePhotoGetsAnAlertAndThePickerStays) {
  // Aged 1 s, the newest file, so it sits at index 0.
  writeFile(first() + "/broken.jpg", "\xff\xd8\xff\xe0 not really a photo", 1);
  PhotoPicker *picker = present();
  ASSERT_EQ(names(picker->photos()).first(), "broken.jpg");
  ASSERT_TRUE(thumbnailsShown(picker));
  auto *broken = static_cast<PhotoGridCell *>(picker->photoCollection->cellForItem(0));
  EXPECT_TRUE(broken->isUnreadable());
  bool picked = false;
  QObject::connect(picker, &PhotoPicker::didPickPhoto, [&] { picked = true; });
  QTest::mouseClick(broken, Qt::LeftButton);
  AlertView *alert = nullptr;
  // Reading runs in the background, so the alert is awaited rather than expected right after the
  // click.
  ASSERT_TRUE(test::processEventsUntil([&] { return (alert = picker->findChild<AlertView *>()); }));
  EXPECT_EQ(alert->title(), "Can't Open Photo");
  // The reader's own reason reaches the user.
  EXPECT_EQ(alert->message(), "The photo file is damaged.");
  alert->trigger(0);
  EXPECT_FALSE(picked);
  EXPECT_EQ(window.topViewController(), picker);
  // The read state is cleared after the failure, so another photo can still be picked.
  EXPECT_FALSE(picker->isReadingPhoto());
}

TEST_F(PickerTest, CancelAndEscapeReportCancel) {
  PhotoPicker *picker = present();
  int cancels = 0;
  QObject::connect(picker, &PhotoPicker::didCancel, [&] { ++cancels; });
  // The Cancel button, Escape on the picker and Escape sent to the window each send didCancel
  // once.
  QTest::mouseClick(picker->cancelButton, Qt::LeftButton);
  EXPECT_EQ(cancels, 1);
  QTest::keyClick(picker, Qt::Key_Escape);
  EXPECT_EQ(cancels, 2);
  // Keys that reach the window with nothing focused go to the picker too.
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(cancels, 3);
}

// The stubbed chooser returns Trips without a dialog; the new album is appended, opened and saved
// as an added folder.
TEST_F(PickerTest, AddFolderAddsAnAlbumRemembersItAndOpensIt) {
  const QString trips = dir.filePath("Trips");
  QDir().mkpath(trips);
  writePhoto(trips + "/beach.jpg", test::makeTestPhoto(30, 30), 0);
  PhotoPicker::setFolderChooser([&](QWidget *) { return trips; });
  PhotoPicker *picker = present();
  QTest::mouseClick(picker->addFolderButton, Qt::LeftButton);
  ASSERT_EQ(picker->albums().size(), 3);
  EXPECT_EQ(picker->albums().last().title, "Trips");
  EXPECT_EQ(picker->currentAlbum(), 2);
  EXPECT_EQ(picker->albumCollection->numberOfItems(), 3);
  ASSERT_TRUE(test::processEventsUntil([&] { return !picker->isListing(); }));
  EXPECT_EQ(names(picker->photos()), QStringList{"beach.jpg"});
  EXPECT_EQ(PhotoAlbums::addedFolders(), QStringList{trips});

  // A folder that is already an album just opens.
  PhotoPicker::setFolderChooser([&](QWidget *) { return first(); });
  QTest::mouseClick(picker->addFolderButton, Qt::LeftButton);
  EXPECT_EQ(picker->albums().size(), 3);
  EXPECT_EQ(picker->currentAlbum(), 0);
}

namespace {

// The label's text as Qt wraps it: where each line starts, counted in the
// characters of `shown` (the text without the invisible joins and breaks,
// with ordinary spaces), and whether every line fits.
struct Wrapped {
  QString shown;
  // Holds starts of every line but the first, since a start of 0 is never recorded.
  QList<qsizetype> lineStarts;
  bool fits = true;
};

// Lays the label's text out again with QTextLayout at the label's content width, centred and
// word-wrapped, to see where lines break.
Wrapped wrap(const QLabel *label) {
  const QString text = label->text();
  QTextLayout layout(text, label->font());
  QTextOption option(Qt::AlignCenter);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  const int width = label->contentsRect().width();
  Wrapped wrapped;
  layout.beginLayout();
  QList<int> starts;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    starts << line.textStart();
    // Half a point of slack absorbs fractional text widths.
    wrapped.fits = wrapped.fits && line.naturalTextWidth() <= width + 0.5;
  }
  layout.endLayout();
  // Maps each raw line start to its place in shown. Example: raw "a/", zero-width break, "b" with
  // a line starting at raw index 3 gives shown "a/b" and a start of 2, recorded before 'b' is
  // appended so it points at 'b'.
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (starts.contains(int(i)) && i > 0)
      wrapped.lineStarts << wrapped.shown.size();
    const QChar c = text[i];
    if (c == QChar(0x2060) || c == QChar(0x200B))
      continue;
    wrapped.shown += c == QChar(0x00A0) ? QChar(' ') : c;
  }
  return wrapped;
}

// Each line inside `path` (a part of `shown`) starts right after a separator.
void expectBreaksOnlyAtSeparators(const Wrapped &wrapped, const QString &path) {
  // Only starts strictly inside the path are checked, so a break just before the path is allowed.
  const qsizetype from = wrapped.shown.indexOf(path);
  ASSERT_GE(from, 0) << wrapped.shown.toStdString();
  EXPECT_TRUE(wrapped.fits);
  int inside = 0;
  for (const qsizetype start : wrapped.lineStarts) {
    if (start <= from || start >= from + path.size())
      continue;
    ++inside;
    EXPECT_EQ(wrapped.shown[start - 1], QChar('/'))
        << "a line starts at \"" << wrapped.shown.mid(start, 12).toStdString() << "\"";
  }
  // Without at least one break inside, a path short enough for one line would pass without testing
  // anything.
  EXPECT_GT(inside, 0) << "the path fits on one line; the case tests nothing";
}

} // namespace

// Direct subfolders of the library that hold photos become albums, sorted by name after the
// library; empty, text-only, hidden and nested folders do not.
TEST_F(PickerTest, TheLibrarysFoldersWithPhotosAreAlbumsAndAddFolderStartsThere) {
  const QString library = dir.filePath("Library");
  for (const char *sub : {"Trips", "Alps", "Empty", "Notes", ".secret", "Trips/Deeper"})
    QDir().mkpath(library + "/" + sub);
  writePhoto(library + "/top.jpg", test::makeTestPhoto(30, 40), 10);
  writePhoto(library + "/Trips/beach.jpg", test::makeTestPhoto(40, 30), 10);
  writePhoto(library + "/Alps/peak.png", test::makeTestPhoto(30, 30), 10);
  writeFile(library + "/Notes/list.txt", "not a photo");
  writePhoto(library + "/.secret/hidden.jpg", test::makeTestPhoto(8, 8), 10);
  writePhoto(library + "/Trips/Deeper/far.jpg", test::makeTestPhoto(8, 8), 10);
  PhotoLibrary::setCurrentFolder(library);
  auto *picker = new PhotoPicker(PhotoAlbums::available());
  listed = 0;
  QObject::connect(picker, &PhotoPicker::albumListed, [this] { ++listed; });
  window.rootViewController()->presentViewController(picker, false);
  ASSERT_TRUE(test::processEventsUntil([&] { return listed > 0; }));
  QStringList titles;
  for (const PhotoAlbum &album : picker->albums())
    titles << album.title;
  ASSERT_GE(titles.size(), 3);
  EXPECT_EQ(titles.mid(0, 3), (QStringList{"Library", "Alps", "Trips"}));
  for (const char *never : {"Empty", "Notes", ".secret", "Deeper"})
    EXPECT_FALSE(titles.contains(never)) << never;
  // A tap on the chip opens the album.
  picker->albumCollection->scrollToItem(2);
  QTest::mouseClick(picker->albumCollection->cellForItem(2), Qt::LeftButton);
  // listed must pass 1 because the first listing already counted once.
  ASSERT_TRUE(test::processEventsUntil([&] { return listed > 1 && !picker->isListing(); }));
  EXPECT_EQ(names(picker->photos()), QStringList{"beach.jpg"});

  // Add Folder's dialog opens in the library.
  QString startedIn;
  // The folder dialog runs its own event loop inside the click, so a timer polling every 10 ms
  // records its start folder and rejects it; without it the click would never return.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget *top : QApplication::topLevelWidgets())
      if (auto *dialog = qobject_cast<QFileDialog *>(top); dialog && dialog->isVisible()) {
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
      }
  });
  watch.start(10);
  QTest::mouseClick(picker->addFolderButton, Qt::LeftButton);
  // Canonical paths are compared because the temporary folder may be reached through a symlink.
  EXPECT_EQ(QFileInfo(startedIn).canonicalFilePath(), QFileInfo(library).canonicalFilePath());
  PhotoLibrary::setCurrentFolder({});
}

TEST_F(PickerTest, PathsInMessagesBreakOnlyAtTheirSeparators) {
  // Names with spaces, hyphens and commas, which a line would otherwise
  // break at.
  const QString deep = dir.filePath(
      "My Holiday Photos 2024/Summer-trip-with-friends/beach day, evening/not a folder.txt");
  // The chosen path is a file, so Add Folder answers with an alert quoting it.
  QDir().mkpath(QFileInfo(deep).absolutePath());
  writeFile(deep, "text");
  PhotoPicker::setFolderChooser([&](QWidget *) { return deep; });
  PhotoPicker *picker = present();
  QTest::mouseClick(picker->addFolderButton, Qt::LeftButton);
  AlertView *alert = picker->findChild<AlertView *>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), QStringLiteral("“%1” is not a folder Parvello can read.").arg(deep));
  const auto *message = alert->findChild<QLabel *>(QStringLiteral("alertMessage"));
  ASSERT_NE(message, nullptr);
  const Wrapped wrapped = wrap(message);
  // Equality shows that any characters added for wrapping are invisible ones only.
  EXPECT_EQ(wrapped.shown, alert->message());
  expectBreaksOnlyAtSeparators(wrapped, deep);
  alert->trigger(0);

  // A name wider than a line is shortened in its middle; the rest stays.
  const QString longName = QStringLiteral("a-very-long-folder-name-that-no-phone-line-could-hold-"
                                          "in-one-piece-without-breaking-it");
  const QString missing = dir.filePath(longName + "/Gone Away");
  // The library folder is missing, so the picker shows its empty message with the long path.
  auto *lost = new PhotoPicker(PhotoAlbums::make(missing, {}, {}));
  window.rootViewController()->dismissViewControllerAnimated(false);
  window.rootViewController()->presentViewController(lost, false);
  ASSERT_TRUE(test::processEventsUntil([&] { return !lost->isListing(); }));
  const Wrapped empty = wrap(lost->emptyLabel);
  EXPECT_TRUE(empty.fits);
  EXPECT_TRUE(empty.shown.contains(QStringLiteral("…")));
  EXPECT_TRUE(empty.shown.contains(QStringLiteral("/Gone Away”")));
  // The start and end of the path survive; only its middle is replaced by the ellipsis.
  EXPECT_TRUE(empty.shown.startsWith(QStringLiteral("The folder “") + dir.path()));
}

TEST_F(PickerTest, AnEmptyOrMissingFolderSaysSo) {
  // A folder that does not exist behaves like an empty one and names the folder in the message.
  auto *picker = new PhotoPicker(PhotoAlbums::make(dir.filePath("NotYet"), {}, {}));
  window.rootViewController()->presentViewController(picker, false);
  ASSERT_TRUE(test::processEventsUntil([&] { return !picker->isListing(); }));
  EXPECT_TRUE(picker->photos().isEmpty());
  EXPECT_FALSE(picker->emptyLabel->isHidden());
  EXPECT_TRUE(picker->emptyLabel->text().contains("NotYet"));
}

TEST_F(PickerTest, ALargeFolderListsAtOnceAndDecodesOnlyWhatIsInView) {
  const QString many = dir.filePath("Many");
  QDir().mkpath(many);
  const QString source = many + "/0000.jpg";
  writePhoto(source, test::makeTestPhoto(64, 48), 0);
  // Four-digit names keep the copies in name order, since they share about the same age.
  for (int i = 1; i < 600; ++i)
    ASSERT_TRUE(QFile::copy(source, many + QString("/%1.jpg").arg(i, 4, 10, QChar('0'))));
  auto *picker = new PhotoPicker(PhotoAlbums::make(many, {}, {}));
  window.rootViewController()->presentViewController(picker, false);
  ASSERT_TRUE(test::processEventsUntil([&] { return !picker->isListing(); }));
  EXPECT_EQ(picker->photos().size(), 600);
  const int inView = int(picker->photoCollection->visibleCells().size());
  // Only cells in view exist and get thumbnails, which keeps a large folder from decoding every
  // file up front.
  EXPECT_LT(inView, 60);
  ASSERT_TRUE(thumbnailsShown(picker));
  // Scrolling far down fills the cells there.
  picker->photoCollection->setContentOffset(QPointF(0, 10000));
  // Scrolling makes new cells visible, and thumbnailsShown waits for them too.
  EXPECT_GT(picker->photoCollection->indexesForVisibleItems().first(), 300);
  ASSERT_TRUE(thumbnailsShown(picker));
}
