#pragma once

#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "pixels/Image.h"
#include "services/DeviceProfile.h"
#include "uikit/ViewController.h"

#include <QColor>
#include <QImage>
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
    editor->isFirst = true;
    root->presentViewController(editor, false);
  }
  ~EditorHarness() { DeviceProfile::setCurrent(DeviceProfile()); }

  std::unique_ptr<ViewController> root;
  PhotoFrameView *editor = nullptr;
};

} // namespace parvello::test
