#include "uikit/ViewController.h"

#include <QKeyEvent>
#include <QPropertyAnimation>

namespace parvello {

ViewController::ViewController(QWidget *parent) : QWidget(parent) {
  setAttribute(Qt::WA_StyledBackground, true);
  setAutoFillBackground(true);
}

ViewController::~ViewController() {
  // A presented screen lives in the same host widget as its presenter, not
  // inside it, so it has to go with it.
  if (presented_)
    delete presented_.data();
}

void ViewController::loadViewIfNeeded() {
  if (loaded_)
    return;
  loaded_ = true;
  viewDidLoad();
}

void ViewController::addKeyCommand(const QKeySequence &keys, std::function<void()> action) {
  if (!keys.isEmpty() && action)
    keyCommands_.append({keys, std::move(action)});
}

void ViewController::addKeyCommand(QKeySequence::StandardKey key, std::function<void()> action) {
  for (const QKeySequence &keys : QKeySequence::keyBindings(key))
    addKeyCommand(keys, action);
}

bool ViewController::performKeyCommand(const QKeyEvent *event) {
  if (!event || event->key() == 0 || event->key() == Qt::Key_unknown)
    return false;
  // The keypad's Enter is the same command as Return's neighbour Enter.
  const QKeySequence pressed(
      QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
  for (const KeyCommand &command : std::as_const(keyCommands_)) {
    if (command.keys.matches(pressed) == QKeySequence::ExactMatch) {
      // The action may end this screen; keep it alive until it returns.
      const std::function<void()> action = command.action;
      action();
      return true;
    }
  }
  return false;
}

void ViewController::keyPressEvent(QKeyEvent *event) {
  // Keys not used by the focused control come here; the screen on top
  // answers them, even when the focus was left in a screen underneath.
  if (ViewController *top = topmostViewController(); top && top->performKeyCommand(event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

ViewController *ViewController::topmostViewController() {
  ViewController *top = this;
  while (top->presented_)
    top = top->presented_;
  return top;
}

void ViewController::presentViewController(ViewController *screen, bool animated,
                                           std::function<void()> completion) {
  if (!screen || screen == this)
    return;
  if (presented_ || dismissing_) {
    delete screen;
    return;
  }
  QWidget *host = parentWidget() ? parentWidget() : this;
  screen->setParent(host);
  screen->presenting_ = this;
  presented_ = screen;
  const QRect target = host == this ? rect() : geometry();
  screen->setGeometry(target);
  screen->loadViewIfNeeded();
  screen->viewWillAppear(animated);
  auto finish = [screen, animated, completion = std::move(completion)] {
    screen->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    screen->viewDidAppear(animated);
    if (completion)
      completion();
  };
  if (!animated) {
    screen->show();
    screen->raise();
    finish();
    return;
  }
  // Touches wait until the screen has arrived.
  screen->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  screen->move(target.topLeft() + QPoint(0, target.height()));
  screen->show();
  screen->raise();
  auto *slide = new QPropertyAnimation(screen, "pos", screen);
  slide->setDuration(kPresentMs);
  slide->setStartValue(target.topLeft() + QPoint(0, target.height()));
  slide->setEndValue(target.topLeft());
  slide->setEasingCurve(QEasingCurve::OutCubic);
  connect(slide, &QPropertyAnimation::finished, screen, finish);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ViewController::dismissViewControllerAnimated(bool animated,
                                                   std::function<void()> completion) {
  ViewController *screen = presented_ ? presented_.data() : this;
  ViewController *presenter = screen->presenting_;
  if (!presenter || screen->dismissing_)
    return;
  screen->dismissing_ = true;
  screen->setAttribute(Qt::WA_TransparentForMouseEvents, true);
  QPointer<ViewController> guard(screen);
  auto finish = [guard, presenter, completion = std::move(completion)] {
    if (!guard)
      return;
    presenter->presented_ = nullptr;
    // Screens presented from the dismissed one vanish with it (the destructor
    // deletes them).
    for (ViewController *s = guard; s; s = s->presented_)
      s->hide();
    Q_EMIT guard->dismissed();
    guard->deleteLater();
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
  connect(slide, &QPropertyAnimation::finished, presenter, finish);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace parvello
