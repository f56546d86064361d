/*
 * Checks that ScreenHandOff::open puts the save screen over the root at once, with the photo in a
 * card that has rounded corners and a shadow. It also checks that the edit button presents the
 * PhotoFrameView editor with the same photo, on top of the save screen.
 */
#include "app/ScreenCatalogue.h"
#include "editor/EditorDocument.h"
#include "editor/PhotoFrameView.h"
#include "screens/SaveViewController.h"
#include "services/DeviceProfile.h"
#include "uikit/IconButton.h"
#include "uikit/ImageView.h"
#include "uikit/PhoneWindow.h"
#include "uikit/ScreenHandOff.h"
#include "uikit/ShadowView.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace parvello;

TEST(SaveScreen, ArrivesWithoutASlideShowsTheCardAndEditsThePhoto) {
  ScreenCatalogue::registerAll();
  PhoneWindow window(*DeviceProfile::parse("375x812@3"));
  window.setRootViewController(new ViewController);
  window.show();
  const Image photo(test::makeTestPhoto(480, 640), 3.0);

  // No events are processed between open and the checks, so the screen has to be on top and laid
  // out as soon as open returns true.
  ASSERT_TRUE(ScreenHandOff::open("SaveViewController", window.rootViewController(), photo));
  auto *save = dynamic_cast<SaveViewController *>(window.topViewController());
  ASSERT_NE(save, nullptr);
  // At once, covering the camera, with the photo in a card.
  EXPECT_EQ(save->geometry(), window.rootViewController()->geometry());
  EXPECT_EQ(save->selectedImg.qimage(), photo.qimage());
  EXPECT_EQ(save->containerImgView->image().qimage(), photo.qimage());
  EXPECT_EQ(save->containerView->cornerRadius(), ShadowView::kCornerRadius);
  // On a 375-point-wide screen the card is 375 × 500, a 3:4 box whose width matches the screen.
  EXPECT_EQ(save->containerView->shadowPath().boundingRect(), QRectF(0, 0, 375, 500));

  save->editButton->click();
  PhotoFrameView *editor = nullptr;
  // The editor is presented through the event loop, so the test polls the top screen until it is a
  // PhotoFrameView.
  ASSERT_TRUE(test::processEventsUntil(
      [&] { return (editor = dynamic_cast<PhotoFrameView *>(window.topViewController())); }));
  EXPECT_EQ(editor->document().selectedImage().qimage(), photo.qimage());
  EXPECT_EQ(editor->isFirst(), std::optional<bool>(true));
  // The preview-and-save screen waits underneath.
  EXPECT_EQ(editor->presentingViewController(), save);
}
