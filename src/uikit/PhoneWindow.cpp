/*
 * Shows the root screen in a fixed-size, dark-palette window and passes window events on to the
 * screens. The root is held through a guarded pointer. Setting a new root deletes the old one. A
 * root gets viewWillAppear and viewDidAppear either at once, if the window is already visible, or
 * on the window's first show. Closing walks the chain of presented screens from the top down and
 * lets each one hold the close with a question. Keys that no child took go to the top screen's key
 * commands.
 */
#include "uikit/PhoneWindow.h"

#include "uikit/PhoneStyle.h"
#include "uikit/ViewController.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace parvello {

PhoneWindow::PhoneWindow(const DeviceProfile &profile, QWidget *parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Parvello"));
  setFixedSize(profile.sizePt());
  // Child widgets that paint with the palette inherit these roles, so they come up dark without
  // style sheets of their own.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, phone::background());
  colours.setColor(QPalette::WindowText, phone::text());
  colours.setColor(QPalette::Base, phone::panel());
  colours.setColor(QPalette::Text, phone::text());
  colours.setColor(QPalette::Button, phone::panel());
  colours.setColor(QPalette::ButtonText, phone::text());
  colours.setColor(QPalette::Highlight, phone::accent());
  setPalette(colours);
  setAutoFillBackground(true);
}

PhoneWindow::~PhoneWindow() {
  // The guarded pointer reads null if the root was already destroyed elsewhere, so this deletes
  // nothing in that case.
  delete root_.data();
}

void PhoneWindow::setRootViewController(ViewController *root) {
  // Without this, passing the current root again would delete it just below and then store a
  // dangling pointer.
  if (root_ == root)
    return;
  delete root_.data();
  root_ = root;
  if (!root)
    return;
  root->setParent(this);
  root->setGeometry(rect());
  root->loadViewIfNeeded();
  root->show();
  // Screens presented later live in the same window, so the root is kept at the bottom of the
  // stacking order.
  root->lower();
  if (isVisible()) {
    root->viewWillAppear(false);
    root->viewDidAppear(false);
  }
}

ViewController *PhoneWindow::topViewController() const {
  return root_ ? root_->topmostViewController() : nullptr;
}

void PhoneWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // appeared_ limits the appearance calls to the first show, so later show events don't repeat
  // them.
  if (appeared_ || !root_)
    return;
  appeared_ = true;
  root_->viewWillAppear(false);
  root_->viewDidAppear(false);
}

void PhoneWindow::closeEvent(QCloseEvent *event) {
  if (closeQuestion_ && closeQuestion_->isVisible()) {
    event->ignore(); // the question on screen answers first
    return;
  }
  QList<ViewController *> chain;
  // Prepending puts the top screen first: for root A presenting B presenting C, the chain is C, B,
  // A.
  for (ViewController *screen = root_; screen; screen = screen->presentedViewController())
    chain.prepend(screen);
  for (ViewController *screen : chain) {
    // A screen the user already let go is skipped. The callback below calls close() again, so the
    // walk resumes at the next screen down.
    if (letGo_.contains(screen))
      continue;
    QPointer<ViewController> asked(screen);
    // A null or hidden result means this screen has nothing to ask, and the loop moves on.
    closeQuestion_ = screen->askBeforeClosing([this, asked] {
      closeQuestion_ = nullptr;
      letGo_.append(asked);
      close();
    });
    if (closeQuestion_ && closeQuestion_->isVisible()) {
      event->ignore();
      return;
    }
  }
  // Reached only when no screen left a question on screen.
  QWidget::closeEvent(event);
}

void PhoneWindow::keyPressEvent(QKeyEvent *event) {
  if (ViewController *top = topViewController(); top && top->performKeyCommand(event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

} // namespace parvello
