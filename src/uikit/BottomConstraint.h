#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

class QVariantAnimation;
class QWidget;

namespace parvello {

// The constant of a panel's bottom layout constraint: how far the panel's
// bottom edge sits below its parent's bottom edge (0 = fully shown). Changing
// it moves the bound view; animations run on real timing curves, and a new
// animation always starts from wherever a running one has got to.
class BottomConstraint : public QObject {
  Q_OBJECT
public:
  explicit BottomConstraint(qreal constant = 0, QObject *parent = nullptr);

  // The value the panel is at right now (mid-animation: the animated value).
  qreal constant() const { return constant_; }
  // The value the constraint is heading for; equals constant() when idle.
  qreal target() const { return target_; }
  bool isAnimating() const;

  // Sets the value at once, stopping any running animation.
  void setConstant(qreal value);

  // Animates from the current value to `value`.
  void animateTo(qreal value, int durationMs, const QEasingCurve &curve = easeInOut());

  // The panel moves: show slides it to 0 over 0.5 s ease-in; hide slides it to
  // `value` (300, or 400 for the text style panel) with the default curve.
  void show();
  void hide(qreal value, int durationMs, const QEasingCurve &curve = easeInOut());

  // Keeps `view`'s bottom edge `constant` points below its parent's bottom
  // edge, also when the parent is resized. The view keeps its own x, width and
  // height.
  void bindView(QWidget *view);
  QWidget *view() const { return view_; }

  // The phone's standard timing functions, as cubic Béziers.
  static QEasingCurve easeIn();
  static QEasingCurve easeOut();
  static QEasingCurve easeInOut();

  static constexpr int kShowMs = 500;

Q_SIGNALS:
  void constantChanged(qreal constant);
  void animationFinished();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void apply(qreal value);
  void placeView();

  qreal constant_ = 0;
  qreal target_ = 0;
  QVariantAnimation *animation_ = nullptr;
  QPointer<QWidget> view_;
};

} // namespace parvello
