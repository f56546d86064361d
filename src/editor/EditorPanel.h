#pragma once

#include "uikit/BottomConstraint.h"

#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace parvello {

// A tool panel of the editor: a sheet a shade lighter than the screen with
// rounded top corners, a header with the tool's title, a Done button and
// optionally a Cancel button, and areas stacked below it. The panel moves
// only through its bottom constraint: 0 shows it, its hidden constant (300,
// 400 for the text style panel) parks it below the screen.
class EditorPanel : public QWidget {
  Q_OBJECT
public:
  // A panel across the whole width of `screen`.
  EditorPanel(const QString &title, bool hasCancel, QWidget *screen);

  QAbstractButton *doneButton() const { return done_; }
  QAbstractButton *cancelButton() const { return cancel_; }
  QLabel *titleLabel() const { return title_; }

  // A new area of `height` points below the previous one, full width.
  QWidget *addArea(int height, const QString &objectName);
  // Ends the panel with room for the home indicator, fixes its height and
  // parks it at `hiddenConstant`.
  void finish(qreal hiddenConstant);

  BottomConstraint *bottomConstraint() const { return constraint_; }
  qreal hiddenConstant() const { return hidden_; }
  // Slides the panel up: constant 0 over 0.5 s, ease-in.
  void slideIn();
  // Slides it down to its hidden constant.
  void slideOut(int durationMs, const QEasingCurve &curve = BottomConstraint::easeInOut());

  static constexpr int kHeaderHeight = 44;
  static constexpr qreal kHidden = 300;
  static constexpr qreal kTextHidden = 400;
  static constexpr int kHideMs = 300;
  static constexpr int kSlowHideMs = 500;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QAbstractButton *done_ = nullptr;
  QAbstractButton *cancel_ = nullptr;
  QLabel *title_ = nullptr;
  BottomConstraint *constraint_ = nullptr;
  qreal hidden_ = kHidden;
  int nextY_ = kHeaderHeight;
};

} // namespace parvello
