#pragma once

#include "services/DeviceProfile.h"
#include "uikit/ViewController.h"

#include <QPointer>
#include <QWidget>

namespace parvello {

// The phone: a fixed-size window of the device's size in points (one logical
// pixel per point) that holds the root screen. Presented screens live in it
// too, above the root.
class PhoneWindow : public QWidget {
  Q_OBJECT
public:
  explicit PhoneWindow(const DeviceProfile &profile = DeviceProfile::current(),
                       QWidget *parent = nullptr);
  ~PhoneWindow() override;

  // Takes ownership of `root`, which fills the window; replaces any former root.
  void setRootViewController(ViewController *root);
  ViewController *rootViewController() const { return root_; }
  // The screen the user sees: the top of the root's chain of presentations.
  ViewController *topViewController() const;

protected:
  void showEvent(QShowEvent *event) override;
  // Closing asks first, screen by screen from the top, when a screen holds
  // work that closing would drop.
  void closeEvent(QCloseEvent *event) override;
  // Keys that no screen took (nothing has the focus) go to the top screen's
  // keyboard commands.
  void keyPressEvent(QKeyEvent *event) override;

private:
  QPointer<ViewController> root_;
  bool appeared_ = false;
  // The close question on screen, and the screens whose work the user let go.
  QPointer<QWidget> closeQuestion_;
  QList<QPointer<ViewController>> letGo_;
};

} // namespace parvello
