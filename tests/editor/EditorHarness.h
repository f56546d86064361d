#pragma once

#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "pixels/Image.h"
#include "services/Assets.h"
#include "services/DeviceProfile.h"
#include "ui/ThumbnailStrip.h"
#include "uikit/BottomConstraint.h"
#include "uikit/CollectionView.h"
#include "uikit/ViewController.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "TestSupport.h"
#include <memory>

namespace parvello::test {

// How long a test waits for animations and queued work: generous, because
// the machine may be busy; a passing wait returns as soon as it can.
constexpr int kPatienceMs = 30000;

// A solid picture in points at scale 1, told apart by its colour.
inline Image solidImage(const QColor &color, int width = 60, int height = 80) {
  QImage pixels(width, height, QImage::Format_ARGB32_Premultiplied);
  pixels.fill(color);
  return Image(pixels, 1.0);
}

inline QColor colorOf(const Image &image) {
  return image.isNull() ? QColor() : image.qimage().pixelColor(0, 0);
}

// A real mouse click in the middle of a button.
inline void click(QAbstractButton *button) {
  QTest::mouseClick(button, Qt::LeftButton);
}

// Taps item `index` of a collection with a real click on its cell (the
// collection must be on the screen).
inline void tapCell(CollectionView *collection, int index) {
  collection->scrollToItem(index);
  if (CollectionViewCell *cell = collection->cellForItem(index))
    QTest::mouseClick(cell, Qt::LeftButton);
}

// Waits until every panel of the editor has stopped moving.
inline bool panelsSettled(PhotoFrameView *editor) {
  return processEventsUntil(
      [&] {
        for (BottomConstraint *constraint : editor->findChildren<BottomConstraint *>())
          if (constraint->isAnimating())
            return false;
        return true;
      },
      kPatienceMs);
}

using enum ToolMenuItem;

// Taps item `tool` of the tool menu with a real click.
inline void tapCell(CollectionView *toolMenu, ToolMenuItem tool) {
  tapCell(toolMenu, int(tool));
}

// Taps tool `tool` in the tool menu and waits for its panel.
inline void openTool(PhotoFrameView *editor, ToolMenuItem tool) {
  tapCell(editor->mainCollection(), tool);
  panelsSettled(editor);
}

// Waits until every item of a strip is built.
inline bool stripFilled(ThumbnailStrip *strip) {
  return processEventsUntil([&] { return !strip->isFilling(); }, kPatienceMs);
}

// The phone window with its root screen and the editor presented over it on
// `photo`, as the gallery path opens it.
class EditorHarness {
public:
  explicit EditorHarness(const Image &photo, const DeviceProfile &profile = DeviceProfile()) {
    DeviceProfile::setCurrent(profile);
    root = std::make_unique<ViewController>();
    root->resize(profile.widthPt, profile.heightPt);
    root->show();
    editor = new PhotoFrameView;
    editor->document().setSelectedImage(photo);
    editor->setIsFirst(true);
    root->presentViewController(editor, false);
  }
  ~EditorHarness() { DeviceProfile::setCurrent(DeviceProfile()); }

  std::unique_ptr<ViewController> root;
  PhotoFrameView *editor = nullptr;
};

// An asset folder with solid pictures under the given names.
class FakeAssets {
public:
  explicit FakeAssets(const QList<std::pair<QString, QColor>> &pictures) {
    for (const auto &[name, color] : pictures) {
      QImage image(30, 40, QImage::Format_ARGB32_Premultiplied);
      image.fill(color);
      image.save(dir.filePath(name + ".png"));
    }
    Assets::setRoot(dir.path());
  }
  ~FakeAssets() { Assets::setRoot(QString()); }
  QTemporaryDir dir;
};

} // namespace parvello::test
