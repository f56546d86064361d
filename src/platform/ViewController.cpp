/*
 * Implements modal presentation on plain widgets. Presenting reparents the new screen to this
 * screen's parent, or to this screen when it has none, and sizes it over this screen. It then
 * links the two through guarded presented_/presenting_ pointers and runs the load and appear
 * hooks, sliding the screen up first when animated. Dismissal clears that link, hides the screen,
 * emits dismissed() and schedules its deletion, after an optional slide down. A presenter holds at
 * most one presented screen at a time.
 */
#include "platform/ViewController.h"

#include <QPropertyAnimation>

namespace parvello {

ViewController::ViewController(QWidget *parent) : QWidget(parent) {
  // A styled background and an auto-filled background make the Window palette colour paint the
  // whole screen, so a presented screen hides what lies beneath it.
  setAttribute(Qt::WA_StyledBackground, true);
  setAutoFillBackground(true);
}

ViewController::~ViewController() = default;

void ViewController::loadViewIfNeeded() {
  if (loaded_)
    return;
  loaded_ = true;
  viewDidLoad();
}

void ViewController::presentViewController(ViewController *screen, bool animated,
                                           std::function<void()> completion) {
  // A null screen, or a second presentation while one is still showing, is ignored, and its
  // completion is never called.
  if (!screen || presented_)
    return;
  QWidget *host = parentWidget() ? parentWidget() : this;
  screen->setParent(host);
  screen->presenting_ = this;
  presented_ = screen;
  // With a parent, geometry() is already in the parent's coordinates, so the sibling lands exactly
  // over this screen. When this screen hosts it, rect() covers it from the origin.
  const QRect target = host == this ? rect() : geometry();
  screen->setGeometry(target);
  screen->loadViewIfNeeded();
  screen->viewWillAppear(animated);
  screen->show();
  screen->raise();
  auto finish = [screen, animated, completion = std::move(completion)] {
    screen->viewDidAppear(animated);
    if (completion)
      completion();
  };
  if (!animated) {
    finish();
    return;
  }
  auto *slide = new QPropertyAnimation(screen, "pos", screen);
  slide->setDuration(kPresentMs);
  // The slide starts one full height lower. For example, a target of (0,0,390,844) moves from
  // (0,844) up to (0,0).
  slide->setStartValue(target.topLeft() + QPoint(0, target.height()));
  slide->setEndValue(target.topLeft());
  slide->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide, &QPropertyAnimation::finished, screen, finish);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ViewController::dismissViewControllerAnimated(bool animated,
                                                   std::function<void()> completion) {
  // On a presenter this dismisses its presented screen. On a presented screen it dismisses the
  // screen itself. A screen without a presenter is left alone.
  ViewController *screen = presented_ ? presented_.data() : this;
  ViewController *presenter = screen->presenting_;
  if (!presenter)
    return;
  auto finish = [screen, presenter, completion = std::move(completion)] {
    presenter->presented_ = nullptr;
    screen->hide();
    Q_EMIT screen->dismissed();
    screen->deleteLater();
    if (completion)
      completion();
  };
  if (!animated) {
    finish();
    return;
  }
  auto *slide = new QPropertyAnimation(screen, "pos", screen);
  slide->setDuration(kPresentMs);
  slide->setStartValue(screen->pos());
  slide->setEndValue(screen->pos() + QPoint(0, screen->height()));
  slide->setEasingCurve(QEasingCurve::InCubic);
  // The presenter is the context because finish deletes the screen.
  connect(slide, &QPropertyAnimation::finished, presenter, finish);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace parvello
