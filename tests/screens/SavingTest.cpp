/*
 * Tests saving and sharing from ShareViewController and SaveViewController. ShareScreenTest points
 * PhotoLibrary at a temporary folder and presents a share screen over a root screen. Each test
 * clicks a button or presses Ctrl+S, waits for the AlertView the screen shows, then checks the
 * files in that folder and the alert's title, message and buttons. FakeViewer is set as the
 * handler for file URLs, so opening a folder or a picture is recorded instead of launching a
 * program. The static testing hooks of StagedFile and ShareSheet are set and reset inside each
 * test, because they would otherwise carry over to later tests.
 */
#include "screens/SaveViewController.h"
#include "screens/ShareViewController.h"
#include "services/DeviceProfile.h"
#include "services/PhotoLibrary.h"
#include "services/StagedFile.h"
#include "uikit/AlertView.h"
#include "uikit/IconButton.h"
#include "uikit/ImageView.h"
#include "uikit/PhoneWindow.h"
#include "uikit/ShareSheet.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

QStringList picturesIn(const QString &folder) {
  // Lists plain files, hidden and system ones included, sorted by name. A partial or leftover file
  // would be counted, folders are not, and a missing folder gives an empty list.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Processes events until some child AlertView is visible. If several are visible, the last one
// found is returned. Null is returned if the wait gives up.
AlertView *waitForAlert(QWidget *screen) {
  AlertView *alert = nullptr;
  test::processEventsUntil([&] {
    for (AlertView *a : screen->findChildren<AlertView *>())
      if (a->isVisible())
        alert = a;
    return alert != nullptr;
  });
  return alert;
}

int visibleAlerts(QWidget *screen) {
  int count = 0;
  for (AlertView *alert : screen->findChildren<AlertView *>())
    count += alert->isVisible();
  return count;
}

// Stands in for the desktop's default viewer.
class FakeViewer : public QObject {
  Q_OBJECT
public:
  QList<QUrl> opened;
  // Q_INVOKABLE lets QDesktopServices call this method by the name passed to setUrlHandler.
  Q_INVOKABLE void open(const QUrl &url) { opened << url; }
};

// A share screen in a phone window over a root screen, with its library in a
// temporary folder.
class ShareScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Without a valid temporary folder, nothing else in the test means anything, so SetUp stops
    // the test here.
    ASSERT_TRUE(dir.isValid());
    library = dir.filePath("Library");
    PhotoLibrary::setCurrentFolder(library);
    window.setRootViewController(new ViewController);
    window.show();
  }
  // Resets the library to empty so later tests do not write into a temporary folder that has
  // already been removed.
  void TearDown() override { PhotoLibrary::setCurrentFolder({}); }

  ShareViewController *presentShare(const Image &image) {
    auto *share = new ShareViewController;
    // finalImage is set before presenting, so the screen already has the picture when it is shown.
    // The unanimated presentation puts it on top at once.
    share->finalImage = image;
    window.rootViewController()->presentViewController(share, false);
    return share;
  }

  // Declared before window, so the window and its screens are destroyed before the temporary
  // folder is removed.
  QTemporaryDir dir;
  QString library;
  PhoneWindow window{*DeviceProfile::parse("375x812@3")};
};

} // namespace

TEST_F(ShareScreenTest, ShowsThePictureAndSavesACopyEachTime) {
  ShareViewController *share = presentShare(test::halfTransparentPhoto());
  EXPECT_EQ(share->finalImageVIew->image().qimage(), share->finalImage.qimage());
  EXPECT_TRUE(share->finalImageVIew->geometry().intersects(share->rect()));
  // The picture's size shows under it (90 x 120 pixels).
  EXPECT_EQ(share->sizeLabel->text(), QStringLiteral("90 × 120 pixels"));
  EXPECT_TRUE(share->sizeLabel->isVisible());
  // The label has to sit between the picture's bottom edge and the save button's top edge.
  EXPECT_GE(share->sizeLabel->geometry().top(), share->finalImageVIew->geometry().bottom());
  EXPECT_LE(share->sizeLabel->geometry().bottom(), share->saveButton->geometry().top());
  // Two rounds show that each save adds a new file instead of overwriting the first one;
  // trigger(1) presses "Okay".
  for (int round = 1; round <= 2; ++round) {
    share->saveButton->click();
    AlertView *alert = waitForAlert(share);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Saved!");
    // Where the file went: its name and its folder.
    const QStringList saved = picturesIn(library);
    ASSERT_EQ(saved.size(), round);
    EXPECT_TRUE(alert->message().startsWith("Photo saved to gallery.\n"));
    // The newest file is taken as the last one by name, and its name must appear in the message.
    EXPECT_TRUE(alert->message().contains(saved.last())) << alert->message().toStdString();
    EXPECT_TRUE(alert->message().contains("90 × 120 pixels")) << alert->message().toStdString();
    EXPECT_EQ(alert->buttonTitles(), (QStringList{"Show in Folder", "Okay"}));
    alert->trigger(1);
  }
  // The screen stays, and back returns to the screen underneath.
  EXPECT_EQ(window.topViewController(), share);
  // Back dismisses the share screen and destroys it later, so a guard is taken before clicking.
  QPointer<ShareViewController> guard(share);
  share->backButton->click();
  test::processEventsUntil(
      [&] { return window.topViewController() == window.rootViewController(); });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}

TEST_F(ShareScreenTest, ControlSSavesAndShowInFolderOpensTheLibraryFolder) {
  ShareViewController *share = presentShare(test::opaquePhoto());
  // The shortcut is sent to the window, not to the screen, and still reaches the share screen.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  AlertView *alert = waitForAlert(share);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(picturesIn(library).size(), 1);
  // Esc closes the alert without opening anything.
  FakeViewer viewer;
  QDesktopServices::setUrlHandler("file", &viewer, "open");
  // Esc closes the alert without running "Show in Folder", so the viewer records nothing.
  QTest::keyClick(alert, Qt::Key_Escape);
  EXPECT_TRUE(viewer.opened.isEmpty());

  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  alert = waitForAlert(share);
  ASSERT_NE(alert, nullptr);
  // Another Ctrl+S while the alert is up saves nothing more.
  QTest::keyClick(alert, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(test::settled());
  EXPECT_EQ(picturesIn(library).size(), 2);
  // Button 0 is "Show in Folder", which asks the viewer to open the library folder itself.
  alert->trigger(0);
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(viewer.opened.size(), 1);
  EXPECT_EQ(viewer.opened.first().toLocalFile(), library);
}

TEST_F(ShareScreenTest, AFailedSaveShowsTheErrorAndLeavesNoFile) {
  // A plain file is created, and the library is placed beneath it, so the library folder can never
  // be created and the save has to fail.
  QFile blocker(dir.filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  PhotoLibrary::setCurrentFolder(blocker.fileName() + "/Library");
  ShareViewController *share = presentShare(test::opaquePhoto());
  share->saveButton->click();
  AlertView *alert = waitForAlert(share);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Error while saving !");
  EXPECT_TRUE(alert->message().contains("Library")) << alert->message().toStdString();
  EXPECT_EQ(alert->buttonTitles(), QStringList{"Okay"});
  // Only the blocker is left, so the failed save wrote nothing anywhere in the temporary folder.
  EXPECT_EQ(picturesIn(dir.path()), QStringList{"blocker"});
}

TEST_F(ShareScreenTest, AWriteThatFailsMidwayShowsTheReasonAndLeavesNoFile) {
  // The disk fills up once part of the picture is written.
  StagedFile::setWriteLimitForTesting(4096);
  ShareViewController *share = presentShare(test::opaquePhoto());
  share->saveButton->click();
  AlertView *alert = waitForAlert(share);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Error while saving !");
  EXPECT_EQ(
      alert->message(),
      QStringLiteral("The picture can't be saved in \"%1\": No space left on device").arg(library));
  // The partly written file has to be gone from the library.
  EXPECT_TRUE(picturesIn(library).isEmpty());
  alert->trigger(0);

  // Save As… gives the same reason and leaves the chosen name free.
  const QString target = dir.filePath("chosen.jpg");
  // The chooser returns a fixed path instead of opening a dialog.
  ShareSheet::setSaveFileChooser([&](QWidget *, const QString &) { return target; });
  share->shareButton->click();
  ShareSheet *sheet = share->findChild<ShareSheet *>();
  ASSERT_NE(sheet, nullptr);
  sheet->perform(ShareSheet::SaveAs);
  // Both hooks are reset before waiting, so the alert's message comes from the write that already
  // failed under the limit.
  ShareSheet::setSaveFileChooser({});
  StagedFile::setWriteLimitForTesting(-1);
  alert = waitForAlert(share);
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->message().endsWith("can't be written: No space left on device"))
      << alert->message().toStdString();
  // picturesIn skips folders, so the Library folder does not count; the chosen name must not exist
  // as a file.
  EXPECT_TRUE(picturesIn(dir.path()).isEmpty());
  EXPECT_TRUE(picturesIn(library).isEmpty());
}

TEST_F(ShareScreenTest, TheShareSheetHoldsThePictureAndItsActionsWork) {
  ShareViewController *share = presentShare(test::opaquePhoto());
  share->shareButton->click();
  ShareSheet *sheet = share->findChild<ShareSheet *>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_EQ(sheet->activityItems().size(), 1);
  EXPECT_EQ(sheet->activityItems().first().qimage(), share->finalImage.qimage());
  // The sheet offers three actions: copy, save as, and open in viewer.
  EXPECT_EQ(sheet->activityButtons().size(), 3);

  sheet->perform(ShareSheet::CopyImage);
  // Only the size is compared, since the clipboard may hand back the picture in another pixel
  // format.
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), share->finalImage.sizePx());

  const QString target = dir.filePath("chosen.png");
  // The suggested name ends in .jpg, but the chooser returns a .png path; the check of the written
  // file shows the format follows the chosen name.
  ShareSheet::setSaveFileChooser([&](QWidget *, const QString &suggested) {
    EXPECT_TRUE(suggested.endsWith(".jpg"));
    return target;
  });
  share->shareButton->click();
  // A new sheet is taken with last(), since the earlier sheet may still be a child of the screen.
  test::processEventsUntil([&] { return share->findChildren<ShareSheet *>().size() >= 1; });
  share->findChildren<ShareSheet *>().last()->perform(ShareSheet::SaveAs);
  ShareSheet::setSaveFileChooser({});
  QImageReader written(target);
  EXPECT_EQ(written.format(), "png");
  EXPECT_EQ(written.size(), share->finalImage.sizePx());
  EXPECT_EQ(window.topViewController(), share);

  FakeViewer viewer;
  QDesktopServices::setUrlHandler("file", &viewer, "open");
  share->shareButton->click();
  share->findChildren<ShareSheet *>().last()->perform(ShareSheet::OpenInViewer);
  QDesktopServices::unsetUrlHandler("file");
  ASSERT_EQ(viewer.opened.size(), 1);
  const QString shown = viewer.opened.first().toLocalFile();
  EXPECT_EQ(QImage(shown).size(), share->finalImage.sizePx());
  // The viewer only records the URL, so the test deletes the file written for it.
  QFile::remove(shown);
}

TEST(SaveScreen, LaysThePhotoInA34BoxUnderTheStatusBar) {
  const struct {
    const char *device;
    QRect box;
  } cases[] = {{"375x812@3", QRect(0, 44, 375, 500)},
               {"414x736@3", QRect(0, 20, 414, 552)},
               {"375x667@2", QRect(0, 20, 375, 500)}};
  for (const auto &c : cases) {
    const DeviceProfile profile = *DeviceProfile::parse(c.device);
    // Layout reads the current device profile, so it is set for each case and reset after the
    // loop.
    DeviceProfile::setCurrent(profile);
    PhoneWindow window(profile);
    window.setRootViewController(new ViewController);
    auto *save = new SaveViewController;
    save->selectedImg = Image(test::makeTestPhoto(400, 300));
    window.rootViewController()->presentViewController(save, false);
    EXPECT_EQ(save->containerView->geometry(), c.box) << c.device;
    EXPECT_EQ(save->containerImgView->geometry(), QRect(QPoint(0, 0), c.box.size()));
    // A landscape photo is stretched over the whole box.
    EXPECT_EQ(save->containerImgView->imageRect(), QRectF(QPointF(0, 0), c.box.size()));
    for (IconButton *button :
         {save->backButton, save->editButton, save->saveButton, save->shareButton})
      EXPECT_TRUE(window.rect().contains(button->geometry())) << c.device;
  }
  DeviceProfile::setCurrent({});
}

TEST(SaveScreen, ControlSSavesWithItsOwnButtonTitleAndBackGoesWithoutAnimation) {
  QTemporaryDir dir;
  PhotoLibrary::setCurrentFolder(dir.filePath("lib"));
  PhoneWindow window;
  window.setRootViewController(new ViewController);
  window.show();
  auto *save = new SaveViewController;
  save->selectedImg = test::opaquePhoto();
  window.rootViewController()->presentViewController(save, false);
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  AlertView *alert = waitForAlert(save);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Saved!");
  // The save screen's alert uses "OK", where the share screen's uses "Okay".
  EXPECT_EQ(alert->buttonTitles(), (QStringList{"Show in Folder", "OK"}));
  EXPECT_EQ(picturesIn(dir.filePath("lib")).size(), 1);
  alert->trigger(1);
  // Saved: Back leaves at once.
  save->backButton->click();
  // No events are processed, so once the capture is saved, Back must leave at once, with no
  // question and no transition to wait for.
  EXPECT_EQ(window.topViewController(), window.rootViewController());
  PhotoLibrary::setCurrentFolder({});
}

TEST(SaveScreen, BackAndClosingAskBeforeAnUnsavedCaptureIsDropped) {
  QTemporaryDir dir;
  PhotoLibrary::setCurrentFolder(dir.filePath("lib"));
  PhoneWindow window;
  window.setRootViewController(new ViewController);
  window.show();
  QPointer<SaveViewController> save(new SaveViewController);
  save->selectedImg = test::opaquePhoto();
  window.rootViewController()->presentViewController(save, false);

  // Back asks; Esc keeps the photo.
  QTest::mouseClick(save->backButton, Qt::LeftButton);
  AlertView *alert = waitForAlert(save);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Discard this photo?");
  EXPECT_EQ(alert->buttonTitles(), (QStringList{"Discard", "Keep Photo"}));
  QTest::keyClick(alert, Qt::Key_Escape);
  EXPECT_EQ(window.topViewController(), save.data());

  // Closing the window asks the same; keeping the photo keeps the window.
  EXPECT_FALSE(window.close());
  alert = waitForAlert(save);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Discard this photo?");
  // A second close while the question is up asks nothing more.
  EXPECT_FALSE(window.close());
  EXPECT_EQ(visibleAlerts(&window), 1);
  // Button 1 is "Keep Photo", so the save screen and the window both stay.
  QTest::mouseClick(alert->buttons().at(1), Qt::LeftButton);
  EXPECT_TRUE(window.isVisible());

  // Discard goes back to the camera.
  QTest::mouseClick(save->backButton, Qt::LeftButton);
  alert = waitForAlert(save);
  ASSERT_NE(alert, nullptr);
  // Button 0 is "Discard", which dismisses the save screen back to the root.
  QTest::mouseClick(alert->buttons().at(0), Qt::LeftButton);
  EXPECT_EQ(window.topViewController(), window.rootViewController());
  PhotoLibrary::setCurrentFolder({});
}

TEST(SaveScreen, ASavedCaptureLeavesWithoutAQuestion) {
  QTemporaryDir dir;
  PhotoLibrary::setCurrentFolder(dir.filePath("lib"));
  PhoneWindow window;
  window.setRootViewController(new ViewController);
  window.show();
  auto *save = new SaveViewController;
  save->selectedImg = test::opaquePhoto();
  window.rootViewController()->presentViewController(save, false);
  QTest::mouseClick(save->saveButton, Qt::LeftButton);
  AlertView *saved = waitForAlert(save);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->title(), "Saved!");
  // Button 1 closes the "Saved!" alert; after a save, Back must leave without showing another
  // alert.
  QTest::mouseClick(saved->buttons().at(1), Qt::LeftButton);
  QTest::mouseClick(save->backButton, Qt::LeftButton);
  EXPECT_EQ(window.topViewController(), window.rootViewController());
  EXPECT_EQ(visibleAlerts(&window), 0);
  PhotoLibrary::setCurrentFolder({});
}

#include "SavingTest.moc"
