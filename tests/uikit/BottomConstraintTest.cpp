/*
 * Exercises BottomConstraint, which moves an offset towards a target over time and, once bound to
 * a panel, keeps the panel's top at its parent's height minus its own height plus that offset. The
 * tests run each animation by spinning the event loop through settle. They record every value sent
 * on constantChanged and check the end value, the panel's place, and that the values between move
 * steadily from start to end. They also cover a change of course partway, changes that apply at
 * once, and a panel that tracks its parent's size.
 */
#include "uikit/BottomConstraint.h"

#include "TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace parvello {
namespace {

using test::processEventsUntil;

// Spins the event loop until the animation stops, for at most 3000 ms, and reports whether it
// stopped in time.
bool settle(BottomConstraint &c) {
  return processEventsUntil([&] { return !c.isAnimating(); }, 3000);
}

TEST(BottomConstraintTest, TimingCurvesAreThePhonesCubicBeziers) {
  // Reference values of the standard ease-in / ease-in-out timing functions.
  EXPECT_NEAR(BottomConstraint::easeIn().valueForProgress(0.5), 0.315, 0.005);
  EXPECT_NEAR(BottomConstraint::easeInOut().valueForProgress(0.5), 0.5, 0.005);
  EXPECT_NEAR(BottomConstraint::easeInOut().valueForProgress(0.25), 0.129, 0.005);
  EXPECT_NEAR(BottomConstraint::easeOut().valueForProgress(0.5), 0.685, 0.005);
  for (const QEasingCurve &curve : {BottomConstraint::easeIn(), BottomConstraint::easeInOut()}) {
    EXPECT_DOUBLE_EQ(curve.valueForProgress(0), 0);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
  }
}

TEST(BottomConstraintTest, ShowAndHideEndAtTheirValuesAndMoveTheBoundPanel) {
  QWidget screen;
  screen.resize(375, 812);
  auto *panel = new QWidget(&screen);
  panel->setGeometry(0, 0, 375, 200);
  BottomConstraint constraint(300);
  constraint.bindView(panel);
  // Bound at 300, the panel starts below the screen's bottom edge: 812 − 200 + 300 = 912.
  EXPECT_EQ(panel->y(), 812 - 200 + 300);

  struct Step {
    qreal value;
    int durationMs;
  };
  // A zero target is reached with show(), which uses its own duration, so the 500 in the third
  // step goes unused; non-zero targets go through hide with the listed duration.
  const Step steps[] = {{0, BottomConstraint::kShowMs}, {300, 300}, {0, 500}, {400, 500}};
  for (const Step &step : steps) {
    QList<qreal> seen;
    QObject::connect(&constraint, &BottomConstraint::constantChanged, &screen,
                     [&](qreal v) { seen.append(v); });
    const qreal from = constraint.constant();
    if (step.value == 0)
      constraint.show();
    else
      constraint.hide(step.value, step.durationMs);
    EXPECT_EQ(constraint.target(), step.value);
    EXPECT_TRUE(constraint.isAnimating());
    ASSERT_TRUE(settle(constraint));
    EXPECT_EQ(constraint.constant(), step.value);
    EXPECT_EQ(panel->y(), 812 - 200 + qRound(step.value));
    // The panel glides: every value lies between start and end, in order.
    ASSERT_FALSE(seen.isEmpty());
    for (int i = 1; i < seen.size(); ++i)
      EXPECT_EQ(from < step.value, seen[i] >= seen[i - 1]);
    for (qreal v : seen) {
      EXPECT_GE(v, std::min(from, step.value));
      EXPECT_LE(v, std::max(from, step.value));
    }
    // seen belongs to one pass of the loop, so the connection is dropped before the next pass;
    // otherwise the old lambda would append to a list that no longer exists.
    QObject::disconnect(&constraint, nullptr, &screen, nullptr);
  }
}

TEST(BottomConstraintTest, ASecondChoiceStartsFromWhereTheRunningAnimationIs) {
  BottomConstraint constraint(300);
  constraint.show();
  // Waits until show has carried the offset partway from 300 towards 0.
  ASSERT_TRUE(processEventsUntil([&] { return constraint.constant() < 250; }));
  const qreal reached = constraint.constant();
  ASSERT_GT(reached, 0);
  QList<qreal> seen;
  QObject::connect(&constraint, &BottomConstraint::constantChanged,
                   [&](qreal v) { seen.append(v); });
  constraint.hide(300, 300);
  // No jump back to 300 nor on to 0: the hide starts at the reached place.
  EXPECT_EQ(constraint.constant(), reached);
  ASSERT_TRUE(settle(constraint));
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_GE(seen.first(), reached);
  EXPECT_EQ(constraint.constant(), 300);
}

TEST(BottomConstraintTest, SetConstantAndZeroDurationApplyAtOnce) {
  BottomConstraint constraint(300);
  constraint.show();
  constraint.setConstant(400);
  EXPECT_FALSE(constraint.isAnimating());
  EXPECT_EQ(constraint.constant(), 400);
  int finished = 0;
  QObject::connect(&constraint, &BottomConstraint::animationFinished, [&] { ++finished; });
  constraint.animateTo(0, 0);
  EXPECT_EQ(constraint.constant(), 0);
  // A zero-duration animation lands at once and still signals its end exactly once.
  EXPECT_EQ(finished, 1);
  // Hiding a panel that is already hidden still finishes.
  constraint.setConstant(300);
  constraint.hide(300, 300);
  EXPECT_FALSE(constraint.isAnimating());
  EXPECT_EQ(finished, 2);
}

TEST(BottomConstraintTest, BoundPanelFollowsItsParentsHeight) {
  QWidget screen;
  screen.resize(375, 812);
  auto *panel = new QWidget(&screen);
  panel->resize(375, 150);
  BottomConstraint constraint(0);
  constraint.bindView(panel);
  // With a zero offset the panel sits flush at the bottom: 812 − 150 = 662.
  EXPECT_EQ(panel->y(), 662);
  screen.show();
  screen.resize(375, 667);
  // The parent's resize reaches the panel through events, so the loop runs until the panel sits at
  // 667 − 150 = 517.
  processEventsUntil([&] { return panel->y() == 517; }, 1000);
  EXPECT_EQ(panel->y(), 517);
  panel->resize(375, 100);
  // Resizing the panel itself moves it with no event processing: 667 − 100 = 567.
  EXPECT_EQ(panel->y(), 567);
}

} // namespace
} // namespace parvello
