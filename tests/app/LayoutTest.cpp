/*
 * Checks, for each phone profile in kProfiles, that the app's screens lay out without controls
 * overlapping or leaving the screen. SetUp points settings and the photo library at a fresh
 * temporary folder holding 30 generated photos, makes the profile current and shows a PhoneWindow
 * rooted at the camera. Each test presents screens on that root and passes them to
 * expectCleanLayout. expectCleanLayout gets controls and their clipped screen rectangles from
 * visibleControls, which uses drawnRect so labels count only where their text or picture is drawn.
 * Edges are compared with bottom() + 1 because a QRect's bottom() is its last row, not the row
 * after it.
 */
#include "app/ScreenCatalogue.h"
#include "camera/CameraViewController.h"
#include "editor/CanvasView.h"
#include "editor/EditorDocument.h"
#include "editor/EditorPanel.h"
#include "editor/PhotoFrameView.h"
#include "screens/SaveViewController.h"
#include "screens/ShareViewController.h"
#include "services/PhotoLibrary.h"
#include "services/Settings.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/BottomConstraint.h"
#include "uikit/CollectionView.h"
#include "uikit/CropView.h"
#include "uikit/IconButton.h"
#include "uikit/ImageCropper.h"
#include "uikit/PhoneWindow.h"
#include "uikit/PhotoAlbums.h"
#include "uikit/PhotoPicker.h"
#include "uikit/ShareSheet.h"
#include "uikit/Slider.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// Each string is parsed by DeviceProfile::parse in SetUp and also names the test instance, so
// "375x667@2" becomes "375_667_2".
const char *const kProfiles[] = {"375x667@2", "414x736@3", "375x812@3", "414x896@2"};

// A control paired with the clipped rectangle used for overlap checks; the off-screen check
// recomputes the unclipped rectangle from the widget instead.
struct Control {
  QWidget *widget;
  QRect rect; // on the screen, clipped by its ancestors
};

// What a label takes on the screen is its text, not its whole box.
QRect drawnRect(QWidget *widget) {
  // Non-labels count with their full rect. A label showing a pixmap counts its contents rect, and
  // one with neither picture nor text gives an empty rect, which visibleControls then drops.
  auto *label = qobject_cast<QLabel *>(widget);
  if (!label)
    return widget->rect();
  if (!label->pixmap().isNull())
    return label->contentsRect();
  if (label->text().isEmpty())
    return {};
  // The label's alignment, plus word wrap when on, places the text inside the contents rect; the
  // result is clipped to that rect, so overflowing text counts no further than the label can draw.
  const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text()) &
         label->contentsRect();
}

// The controls a user sees on `screen`: buttons, labels, sliders, lists, the
// cropper's working area and the editor's canvas, each with the part of it
// that shows.
QList<Control> visibleControls(QWidget *screen) {
  QList<Control> controls;
  // findChildren searches every level below screen, so nested controls are found too.
  for (QWidget *widget : screen->findChildren<QWidget *>()) {
    const bool isControl =
        qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget) ||
        qobject_cast<Slider *>(widget) || qobject_cast<CollectionView *>(widget) ||
        qobject_cast<CropView *>(widget) || qobject_cast<QGraphicsView *>(widget) ||
        qobject_cast<ThumbnailStrip *>(widget);
    // isVisibleTo(screen) asks whether the widget would show relative to screen, whether or not
    // screen itself is shown.
    if (!isControl || !widget->isVisibleTo(screen))
      continue;
    // Items inside a list belong to the list.
    bool insideList = false;
    // Walks every ancestor up to, but not including, screen; one list or thumbnail strip anywhere
    // above is enough to skip the widget.
    for (QWidget *up = widget->parentWidget(); up && up != screen; up = up->parentWidget())
      insideList =
          insideList || qobject_cast<CollectionView *>(up) || qobject_cast<ThumbnailStrip *>(up);
    if (insideList)
      continue;
    // Moves the drawn rect into screen coordinates, then clips it by each ancestor's box in turn,
    // screen included, so a button half outside its parent counts only for its shown half.
    QRect shown = drawnRect(widget).translated(widget->mapTo(screen, QPoint(0, 0)));
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
      shown &= QRect(up->mapTo(screen, QPoint(0, 0)), up->size());
      if (up == screen)
        break;
    }
    // Fully clipped controls are not kept, so they can neither overlap nor be reported.
    if (!shown.isEmpty())
      controls.append({widget, shown});
  }
  return controls;
}

// Builds a failure message from the class name, object name, button text and tooltip or label
// text, then x,y and width x height of the clipped rect.
QString describe(const Control &control) {
  QString name = control.widget->objectName();
  if (auto *button = qobject_cast<QAbstractButton *>(control.widget))
    name += " button \"" + button->text() + "\" " + button->toolTip();
  if (auto *label = qobject_cast<QLabel *>(control.widget))
    name += " label \"" + label->text() + "\"";
  return QString("%1 %2 at %3,%4 %5x%6")
      .arg(control.widget->metaObject()->className(), name)
      .arg(control.rect.x())
      .arg(control.rect.y())
      .arg(control.rect.width())
      .arg(control.rect.height());
}

// No control covers another, and each lies wholly on the screen.
void expectCleanLayout(QWidget *screen, const QString &what) {
  const QList<Control> controls = visibleControls(screen);
  // An empty list fails, so a screen that never laid out cannot pass for lack of anything to
  // compare.
  EXPECT_FALSE(controls.isEmpty()) << what.toStdString();
  for (int i = 0; i < controls.size(); ++i) {
    const Control &a = controls[i];
    // Off-screen is judged from the unclipped drawn rect, since clipping would hide overflow;
    // collection views are exempt because their content may run past the edge.
    EXPECT_TRUE(screen->rect().contains(
                    drawnRect(a.widget).translated(a.widget->mapTo(screen, QPoint(0, 0)))) ||
                qobject_cast<CollectionView *>(a.widget))
        << what.toStdString() << ": off the screen: " << describe(a).toStdString();
    for (int j = i + 1; j < controls.size(); ++j) {
      const Control &b = controls[j];
      // A control inside another, such as a label within a button, is not counted as overlapping
      // its own ancestor.
      if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
        continue;
      EXPECT_FALSE(a.rect.intersects(b.rect))
          << what.toStdString() << ": " << describe(a).toStdString() << " overlaps "
          << describe(b).toStdString();
    }
  }
}

class LayoutTest : public ::testing::TestWithParam<const char *> {
protected:
  void SetUp() override {
    // The profile is made current before any widget is created, so the window and the screens
    // built later read its sizes.
    profile = *DeviceProfile::parse(GetParam());
    DeviceProfile::setCurrent(profile);
    ASSERT_TRUE(dir.isValid());
    // Settings and the photo library are pointed into the temporary folder, so each run starts
    // from a new settings file and a library holding just the 30 photos made below.
    Settings::setFileName(dir.filePath("Parvello.conf"));
    PhotoLibrary::setCurrentFolder(dir.filePath("Library"));
    QDir().mkpath(dir.filePath("Library"));
    // Thirty photos, 0.png to 29.png; the picker test reads item 29 as the last of them.
    for (int i = 0; i < 30; ++i)
      ASSERT_TRUE(test::makeTestPhoto(40, 30).save(dir.filePath(QString("Library/%1.png").arg(i))));
    // Screens are registered before the first view controller is created.
    ScreenCatalogue::registerAll();
    window = std::make_unique<PhoneWindow>(profile);
    window->setRootViewController(new CameraViewController);
    window->show();
  }
  void TearDown() override {
    // The window goes first, while the profile and folders it was built with are still current;
    // then the globals are cleared for the next parameter.
    window.reset();
    DeviceProfile::setCurrent({});
    PhotoLibrary::setCurrentFolder({});
    Settings::setFileName({});
  }

  ViewController *root() const { return window->rootViewController(); }
  // Labels failures: name("camera") gives "camera on 375x667@2".
  QString name(const char *screen) const { return QString("%1 on %2").arg(screen, GetParam()); }

  DeviceProfile profile;
  QTemporaryDir dir;
  std::unique_ptr<PhoneWindow> window;
};

} // namespace

TEST_P(LayoutTest, TheCameraLaysOutCleanly) {
  expectCleanLayout(root(), name("camera"));
}

TEST_P(LayoutTest, ThePreviewAndShareScreensLayOutCleanly) {
  auto *save = new SaveViewController;
  save->selectedImg = Image(test::makeTestPhoto(90, 120), 3);
  root()->presentViewController(save, false);
  expectCleanLayout(save, name("preview"));

  auto *share = new ShareViewController;
  share->finalImage = Image(test::makeTestPhoto(90, 120), 3);
  save->presentViewController(share, false);
  expectCleanLayout(share, name("share"));

  // The share sheet rises until it sits on the bottom edge.
  share->shareButton->click();
  auto *sheet = share->findChild<ShareSheet *>();
  ASSERT_NE(sheet, nullptr);
  QWidget *panel = sheet->findChild<QWidget *>("sharePanel");
  ASSERT_NE(panel, nullptr);
  // Waits until the panel's last row plus one equals the sheet height, so the panel rests on the
  // sheet's bottom edge; a false return means the wait gave up.
  ASSERT_TRUE(
      test::processEventsUntil([&] { return panel->geometry().bottom() + 1 == sheet->height(); }));
  // The sheet itself covers the whole share screen; only the panel inside it moves.
  EXPECT_EQ(sheet->geometry(), share->rect());
  EXPECT_GE(panel->y(), profile.safeTopPt());
  expectCleanLayout(panel, name("share sheet"));
  // Its last row stays clear of the home indicator.
  const QList<QAbstractButton *> rows = panel->findChildren<QAbstractButton *>();
  ASSERT_FALSE(rows.isEmpty());
  // Every button must end at or above the panel height minus the safe bottom inset.
  for (QAbstractButton *row : rows)
    EXPECT_LE(row->geometry().bottom() + 1, panel->height() - profile.safeBottomPt());
}

TEST_P(LayoutTest, ThePickerAndTheCropperLayOutCleanly) {
  auto *picker = new PhotoPicker(PhotoAlbums::make(dir.filePath("Library"), {}, {dir.path()}));
  root()->presentViewController(picker, false);
  // Layout is checked only after listing has finished, so the grid holds all 30 items.
  ASSERT_TRUE(test::processEventsUntil([&] { return !picker->isListing(); }));
  expectCleanLayout(picker, name("picker"));
  // The grid runs to the bottom edge; its last row can scroll clear of the
  // home indicator.
  EXPECT_EQ(picker->photoCollection->geometry().bottom() + 1, picker->height());
  const QSizeF content = picker->photoCollection->contentSize();
  const QRectF lastItem = picker->photoCollection->layoutFrameForItem(29);
  // The gap between the last item (index 29) and the end of the content must be at least the safe
  // bottom inset, so scrolling to the end lifts that item clear of it.
  EXPECT_GE(content.height() - lastItem.bottom(), profile.safeBottomPt());
  // Dismissed before the cropper is presented on the same root.
  root()->dismissViewControllerAnimated(false);

  auto *cropper = new ImageCropper(Image(test::makeTestPhoto(400, 300)));
  root()->presentViewController(cropper, false);
  expectCleanLayout(cropper, name("cropper"));
  EXPECT_GE(cropper->cropView->y(), profile.safeTopPt());
  EXPECT_LE(cropper->doneButton->geometry().bottom() + 1,
            cropper->height() - profile.safeBottomPt());
  // The whole picture shows at first.
  const QRectF picture(cropper->cropView->imageToView({0, 0}),
                       cropper->cropView->imageToView({400, 300}));
  EXPECT_TRUE(QRectF(cropper->cropView->rect()).contains(picture));
}

TEST_P(LayoutTest, TheEditorLaysOutCleanlyWithEachPanel) {
  auto *editor = new PhotoFrameView;
  editor->document().setSelectedImage(Image(test::makeTestPhoto(300, 400)));
  editor->setIsFirst(true);
  root()->presentViewController(editor, false);
  // The canvas keeps its place and size; the rest fits around it.
  const int w = profile.widthPt;
  EXPECT_EQ(editor->containerView()->geometry(),
            QRect(0, profile.canvasTopPt(), w, qRound(w * 4.0 / 3.0)));
  expectCleanLayout(editor, name("editor"));

  // Processes events until no BottomConstraint in the editor is animating, with 30000 passed as
  // the limit.
  auto settled = [&] {
    return test::processEventsUntil(
        [&] {
          for (BottomConstraint *constraint : editor->findChildren<BottomConstraint *>())
            if (constraint->isAnimating())
              return false;
          return true;
        },
        30000);
  };
  // Collected once before any tool is chosen, so each panel a tool opens must already be among
  // these.
  const QList<EditorPanel *> panels = editor->findChildren<EditorPanel *>();
  using enum ToolMenuItem;
  for (const ToolMenuItem tool : {Frames, Effects, Filters, Tools, Background, Sticker}) {
    editor->chooseTool(tool);
    ASSERT_TRUE(settled());
    EditorPanel *open = nullptr;
    // The open panel is the one whose bottom constraint has reached 0; if several have, the last
    // one found is taken.
    for (EditorPanel *panel : panels)
      if (panel->bottomConstraint()->constant() == 0)
        open = panel;
    ASSERT_NE(open, nullptr) << "tool " << int(tool);
    const QString what = name("editor panel ") + open->titleLabel()->text();
    // The sheet reaches the bottom edge, lies wholly on the screen and shows
    // its controls side by side; its last area clears the home indicator.
    EXPECT_EQ(open->geometry().bottom() + 1, editor->height()) << what.toStdString();
    EXPECT_GE(open->y(), profile.safeTopPt()) << what.toStdString();
    expectCleanLayout(open, what);
    // Starts at the header height, so a panel with no areas is still checked against it; each
    // visible direct child that is not a button or label pushes it down to that child's bottom
    // edge.
    int areasBottom = EditorPanel::kHeaderHeight;
    for (QWidget *area : open->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
      if (area->isVisibleTo(open) && !qobject_cast<QAbstractButton *>(area) &&
          !qobject_cast<QLabel *>(area))
        areasBottom = qMax(areasBottom, area->geometry().bottom() + 1);
    EXPECT_LE(areasBottom, open->height() - profile.safeBottomPt()) << what.toStdString();
    // Closing it leaves the screen as it was.
    open->doneButton()->click();
    ASSERT_TRUE(settled());
  }
}

// gtest test names may hold only letters, digits and underscores, which is why 'x' and '@' become
// '_'.
INSTANTIATE_TEST_SUITE_P(Phones, LayoutTest, ::testing::ValuesIn(kProfiles), [](const auto &info) {
  QString name = info.param;
  return name.replace('x', '_').replace('@', '_').toStdString();
});
