#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace parvello {

// A screen. It is a widget that fills the phone window; another screen can be
// presented modally over it (sliding up from the bottom when animated) and
// dismissed again, after which the presented screen is destroyed.
class ViewController : public QWidget {
  Q_OBJECT
public:
  explicit ViewController(QWidget *parent = nullptr);
  ~ViewController() override;

  // Hooks of the screen's life, called once the screen has its final size.
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
  virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }

  // Presents `screen` over this one (current-context style: it covers this
  // screen's area). Takes ownership of `screen`.
  void presentViewController(ViewController *screen, bool animated,
                             std::function<void()> completion = {});
  // Dismisses the screen presented by this one, or this screen itself when it
  // presents nothing; the dismissed screen is deleted afterwards.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

  ViewController *presentedViewController() const { return presented_; }
  ViewController *presentingViewController() const { return presenting_; }
  bool isViewLoaded() const { return loaded_; }

  // Duration of the modal slide.
  static constexpr int kPresentMs = 300;

Q_SIGNALS:
  void dismissed();

protected:
  // Loads the view (viewDidLoad) the first time; safe to call again.
  void loadViewIfNeeded();

private:
  QPointer<ViewController> presented_;
  QPointer<ViewController> presenting_;
  bool loaded_ = false;
};

} // namespace parvello
