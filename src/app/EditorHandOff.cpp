#include "app/EditorHandOff.h"

#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "uikit/AlertView.h"
#include "uikit/ScreenRegistry.h"
#include "uikit/ViewController.h"

#include <QCoreApplication>

namespace parvello {

ViewController *EditorHandOff::makeEditor(const Image &photo) {
  if (photo.isNull())
    return nullptr;
  ViewController *screen = ScreenRegistry::instantiate(QStringLiteral("PhotoFrameView"));
  auto *editor = dynamic_cast<PhotoFrameView *>(screen);
  if (!editor) {
    delete screen;
    return nullptr;
  }
  editor->document().setSelectedImage(photo);
  editor->isFirst = true;
  return editor;
}

bool EditorHandOff::present(ViewController *presenter, const Image &photo) {
  if (!presenter)
    return false;
  ViewController *editor = makeEditor(photo);
  if (!editor) {
    showAlert(presenter, QCoreApplication::translate("EditorHandOff", "Can't Edit"),
              QCoreApplication::translate("EditorHandOff", "The editor could not be opened."),
              {QCoreApplication::translate("EditorHandOff", "OK")});
    return false;
  }
  presenter->presentViewController(editor, true);
  return true;
}

} // namespace parvello
