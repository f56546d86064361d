/*
 * Tests the screen registry and modal presentation. ScreenCatalogue::registerAll fills the
 * registry that ScreenRegistry::instantiate reads by class name. The presentation tests call
 * presentViewController and dismissViewControllerAnimated on screens in a PhoneWindow, then run
 * the event loop until the completion callbacks have run. Dismissed screens are destroyed through
 * deferred deletes, so the tests flush those before checking their QPointer guards. Probe writes
 * each lifecycle hook into a shared list so the order of the hooks can be compared.
 */
#include "app/ScreenCatalogue.h"
#include "editor/PhotoFrameView.h"
#include "screens/SaveViewController.h"
#include "screens/ShareViewController.h"
#include "uikit/PhoneWindow.h"
#include "uikit/ScreenRegistry.h"

#include "TestSupport.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace parvello;

namespace {

// Records the order of its life's hooks.
class Probe : public ViewController {
public:
  explicit Probe(QStringList *log) : log_(log) {}
  // Logging width() shows that the screen already has the window's width (375 in the presentation
  // test) when viewDidLoad runs.
  void viewDidLoad() override { *log_ << "load " + QString::number(width()); }
  // The expected log entries are built with the same arg() formatting, so the comparison does not
  // depend on how a bool is printed.
  void viewWillAppear(bool animated) override { *log_ << QString("will %1").arg(animated); }
  void viewDidAppear(bool animated) override { *log_ << QString("did %1").arg(animated); }

private:
  QStringList *log_;
};

// Sends only the pending DeferredDelete events, so screens handed to deleteLater are destroyed now
// and their QPointer guards become null.
void flushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(ScreenRegistry, CreatesTheAppScreensByIdentifier) {
  // Registration has to come before instantiate, or the identifiers would not be known.
  ScreenCatalogue::registerAll();
  std::unique_ptr<ViewController> save(ScreenRegistry::instantiate("SaveViewController"));
  std::unique_ptr<ViewController> share(ScreenRegistry::instantiate("ShareViewController"));
  std::unique_ptr<ViewController> editor(ScreenRegistry::instantiate("PhotoFrameView"));
  EXPECT_NE(dynamic_cast<PhotoFrameView *>(editor.get()), nullptr);
  EXPECT_NE(dynamic_cast<SaveViewController *>(save.get()), nullptr);
  EXPECT_NE(dynamic_cast<ShareViewController *>(share.get()), nullptr);
  // Each request makes a new screen.
  std::unique_ptr<ViewController> again(ScreenRegistry::instantiate("ShareViewController"));
  EXPECT_NE(again.get(), share.get());
  // An unknown identifier gives a null pointer rather than a screen.
  EXPECT_EQ(ScreenRegistry::instantiate("NoSuchScreen"), nullptr);
}

TEST(Presentation, PresentedScreensCoverThePresenterAndAreDestroyedOnDismissal) {
  // Both runs must give the same hook order, geometry and stack, with or without a transition.
  for (const bool animated : {false, true}) {
    PhoneWindow window(*DeviceProfile::parse("375x812@3"));
    QStringList log;
    auto *root = new Probe(&log);
    window.setRootViewController(root);
    window.show();
    // Clears the root's own hooks from show(), so only the presented screen's hooks are compared.
    log.clear();

    // A QPointer is used because dismissal destroys the screen, and the guard then reads null
    // instead of dangling.
    QPointer<ViewController> screen = new Probe(&log);
    bool presented = false;
    root->presentViewController(screen, animated, [&] { presented = true; });
    // The completion only runs once the transition is over, so events are processed until the flag
    // is set; the ASSERT stops the test if the wait gives up.
    ASSERT_TRUE(test::processEventsUntil([&] { return presented; }));
    EXPECT_EQ(log, (QStringList{"load 375", QString("will %1").arg(animated),
                                QString("did %1").arg(animated)}));
    EXPECT_EQ(screen->geometry(), root->geometry());
    EXPECT_EQ(root->presentedViewController(), screen);
    EXPECT_EQ(screen->presentingViewController(), root);
    EXPECT_EQ(window.topViewController(), screen);

    // The presented screen dismisses itself.
    bool gone = false;
    screen->dismissViewControllerAnimated(animated, [&] { gone = true; });
    ASSERT_TRUE(test::processEventsUntil([&] { return gone; }));
    flushDeletes();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(window.topViewController(), root);
  }
}

TEST(Presentation, DismissingAScreenTakesTheScreensAboveItAlong) {
  PhoneWindow window;
  auto *root = new ViewController;
  window.setRootViewController(root);
  QPointer<ViewController> editor = new ViewController;
  QPointer<ViewController> share = new ViewController;
  root->presentViewController(editor, false);
  editor->presentViewController(share, false);
  EXPECT_EQ(window.topViewController(), share);

  // A screen already presenting refuses a second one (and disposes of it).
  QPointer<ViewController> extra = new ViewController;
  // This check runs before any deferred deletes are flushed, so the refused screen is destroyed at
  // once.
  editor->presentViewController(extra, false);
  EXPECT_TRUE(extra.isNull());

  // Dismissing from the root also removes the screens stacked above it. The top one is hidden
  // right away and destroyed only when the deferred deletes run.
  root->dismissViewControllerAnimated(false);
  EXPECT_TRUE(share->isHidden());
  flushDeletes();
  EXPECT_TRUE(editor.isNull());
  EXPECT_TRUE(share.isNull());
  EXPECT_EQ(window.topViewController(), root);
}

TEST(Presentation, ADoubleDismissalCompletesOnce) {
  PhoneWindow window;
  auto *root = new ViewController;
  window.setRootViewController(root);
  window.show();
  auto *screen = new ViewController;
  root->presentViewController(screen, false);
  int completions = 0;
  // Two animated dismissals are requested before any event runs, and only one of the two
  // completions may run.
  screen->dismissViewControllerAnimated(true, [&] { ++completions; });
  screen->dismissViewControllerAnimated(true, [&] { ++completions; });
  ASSERT_TRUE(test::processEventsUntil([&] { return completions > 0; }));
  // Events keep running for longer than one transition, so a second completion arriving late would
  // still be counted.
  test::processEventsUntil([] { return false; }, ViewController::kPresentMs + 100);
  EXPECT_EQ(completions, 1);
}
