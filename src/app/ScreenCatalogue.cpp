#include "app/ScreenCatalogue.h"

#include "editor/PhotoFrameView.h"
#include "platform/ScreenRegistry.h"
#include "screens/SaveViewController.h"
#include "screens/ShareViewController.h"

namespace parvello {

void ScreenCatalogue::registerAll() {
  PhotoFrameView::registerScreen();
  ScreenRegistry::registerScreen(QStringLiteral("SaveViewController"),
                                 [] { return new SaveViewController; });
  ScreenRegistry::registerScreen(QStringLiteral("ShareViewController"),
                                 [] { return new ShareViewController; });
}

} // namespace parvello
