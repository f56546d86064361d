/*
 * Drives a DragScroller on a horizontal QScrollArea with hand-made mouse events carrying chosen
 * timestamps, and checks taps, finger-following drags, glides after a flick and where glides stop.
 * Each test builds a Strip, feeds press, moves and release through send() in that order, and reads
 * the horizontal scroll bar value as the offset. The glide tests then spin the event loop with
 * test::processEventsUntil until isGliding() turns false, or until a time limit runs out.
 */
#include "uikit/DragScroller.h"

#include "TestSupport.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace parvello {
namespace {

// A 375-point view over 3000-point content, so the offset runs from 0 to 2625; with no scroll bars
// and no frame, the viewport is the whole area.
struct Strip {
  QScrollArea area;
  // Declared after area, so the area already exists when the scroller is built from its address.
  DragScroller scroller{&area, [] { return Qt::Horizontal; }};
  Strip() {
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setFrameShape(QFrame::NoFrame);
    area.resize(375, 90);
    auto *content = new QWidget;
    content->resize(3000, 90);
    area.setWidget(content);
    area.show();
    // Handles the events left by show() before any test sends its first press.
    QCoreApplication::processEvents();
  }
  int offset() const { return area.horizontalScrollBar()->value(); }

  // A finger at x (global) at time t.
  void send(QEvent::Type type, qreal x, quint64 t) {
    const QPointF pos(x, 40);
    // Moves carry no button of their own but report the left button held; the release reports the
    // left button as its button and nothing held.
    QMouseEvent event(type, pos, pos, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    // Times are picked so a speed is easy to read off, for example 50 points in 10 ms is 5 points
    // per millisecond.
    event.setTimestamp(t);
    if (type == QEvent::MouseButtonPress)
      scroller.press(&event);
    else if (type == QEvent::MouseMove)
      lastMoveDragged = scroller.move(&event);
    else
      lastReleaseWasDrag = scroller.release(&event);
  }
  bool lastMoveDragged = false;
  bool lastReleaseWasDrag = false;
};

TEST(DragScrollerTest, APressThatBarelyMovesStaysATap) {
  Strip s;
  s.send(QEvent::MouseButtonPress, 200, 1000);
  // A 2-point move is expected to stay a tap and leave the offset at 0.
  s.send(QEvent::MouseMove, 202, 1010);
  EXPECT_FALSE(s.lastMoveDragged);
  s.send(QEvent::MouseButtonRelease, 202, 1020);
  EXPECT_FALSE(s.lastReleaseWasDrag);
  EXPECT_EQ(s.offset(), 0);
}

TEST(DragScrollerTest, ContentFollowsTheFingerAndGlidesOnAfterAFlick) {
  Strip s;
  s.send(QEvent::MouseButtonPress, 300, 1000);
  // The finger moving left by 50 points scrolls the content by 50.
  s.send(QEvent::MouseMove, 250, 1010);
  EXPECT_TRUE(s.lastMoveDragged);
  EXPECT_EQ(s.offset(), 50);
  s.send(QEvent::MouseMove, 200, 1020); // 5 points per millisecond
  EXPECT_EQ(s.offset(), 100);
  s.send(QEvent::MouseButtonRelease, 200, 1025);
  EXPECT_TRUE(s.lastReleaseWasDrag);
  EXPECT_TRUE(s.scroller.isGliding());
  ASSERT_TRUE(test::processEventsUntil([&] { return !s.scroller.isGliding(); }));
  // 5 points per millisecond carried for kGlideReachMs milliseconds, added to the 100 reached by
  // the drag.
  EXPECT_EQ(s.offset(), 100 + qRound(5 * DragScroller::kGlideReachMs));
}

TEST(DragScrollerTest, NoGlideAfterAStopOrWithoutTimes) {
  struct Case {
    const char *name;
    quint64 moveTime;
    quint64 releaseTime;
  };
  // The first case holds still for 280 ms between the last move and the release; the second has
  // every timestamp at 0.
  const Case cases[] = {{"held still before release", 1020, 1300}, {"no timestamps", 0, 0}};
  for (const Case &c : cases) {
    Strip s;
    s.send(QEvent::MouseButtonPress, 300, c.moveTime ? 1000 : 0);
    s.send(QEvent::MouseMove, 200, c.moveTime);
    s.send(QEvent::MouseButtonRelease, 200, c.releaseTime);
    EXPECT_TRUE(s.lastReleaseWasDrag) << c.name;
    EXPECT_FALSE(s.scroller.isGliding()) << c.name;
    EXPECT_EQ(s.offset(), 100) << c.name;
  }
}

TEST(DragScrollerTest, AGlideStopsAtTheEndAndWhenTouched) {
  Strip s;
  // Only 125 points from the end at 2625, so a flick of 5 points per millisecond would carry past
  // it.
  s.area.horizontalScrollBar()->setValue(2500);
  s.send(QEvent::MouseButtonPress, 300, 1000);
  s.send(QEvent::MouseMove, 250, 1010);
  s.send(QEvent::MouseButtonRelease, 250, 1012);
  ASSERT_TRUE(test::processEventsUntil([&] { return !s.scroller.isGliding(); }));
  EXPECT_EQ(s.offset(), 3000 - 375); // the content's end

  s.area.horizontalScrollBar()->setValue(0);
  s.send(QEvent::MouseButtonPress, 300, 2000);
  s.send(QEvent::MouseMove, 200, 2010);
  s.send(QEvent::MouseButtonRelease, 200, 2012);
  ASSERT_TRUE(s.scroller.isGliding());
  // Waits at most 3000 ms until the glide has passed 200, so the next press lands mid-glide.
  test::processEventsUntil([&] { return s.offset() > 200; }, 3000);
  s.send(QEvent::MouseButtonPress, 100, 2100);
  EXPECT_FALSE(s.scroller.isGliding());
  const int held = s.offset();
  // A condition that is never true just waits the full 50 ms, to show the offset no longer
  // changes.
  test::processEventsUntil([] { return false; }, 50);
  EXPECT_EQ(s.offset(), held);
}

} // namespace
} // namespace parvello
