#pragma once

#include <QKeySequence>
#include <QList>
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
  // screen's area). Takes ownership of `screen`. A screen presents at most one
  // other screen at a time; a second request is refused and `screen` deleted.
  void presentViewController(ViewController *screen, bool animated,
                             std::function<void()> completion = {});
  // Dismisses the screen presented by this one, or this screen itself when it
  // presents nothing; the dismissed screen, and every screen it presents in
  // turn, is deleted afterwards.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});

  ViewController *presentedViewController() const { return presented_; }
  ViewController *presentingViewController() const { return presenting_; }
  // The screen on top of the chain of presentations that starts here.
  ViewController *topmostViewController();
  bool isViewLoaded() const { return loaded_; }
  // True from the start of a dismissal until the screen is gone.
  bool isBeingDismissed() const { return dismissing_; }

  // Loads the view (viewDidLoad) the first time; safe to call again.
  void loadViewIfNeeded();

  // A keyboard command of this screen. Commands work while the screen is the
  // one on top, wherever the keyboard focus is in the phone window, unless a
  // control with the focus uses the keys itself (text entry, an alert).
  void addKeyCommand(const QKeySequence &keys, std::function<void()> action);
  void addKeyCommand(QKeySequence::StandardKey key, std::function<void()> action);
  // Runs the command bound to the event's keys; false when none is.
  bool performKeyCommand(const QKeyEvent *event);

  // The window is about to close. A screen holding work that closing would
  // drop asks the user and returns the question it shows; the question
  // runs `close` when the user lets the work go. Null lets the window close.
  virtual QWidget *askBeforeClosing(const std::function<void()> &close) {
    Q_UNUSED(close);
    return nullptr;
  }
  // The screen this one presented saved the picture it was given to the
  // photo library.
  virtual void presentedScreenSavedPicture() {}

  // Duration of the modal slide.
  static constexpr int kPresentMs = 300;

Q_SIGNALS:
  void dismissed();

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  struct KeyCommand {
    QKeySequence keys;
    std::function<void()> action;
  };
  QList<KeyCommand> keyCommands_;
  QPointer<ViewController> presented_;
  QPointer<ViewController> presenting_;
  bool loaded_ = false;
  bool dismissing_ = false;
};

} // namespace parvello
