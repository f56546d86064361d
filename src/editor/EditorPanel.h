#pragma once

#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace parvello {

// A tool panel of the editor: a sheet a shade lighter than the screen with
// rounded top corners, a header with the tool's title, a Done button and
// optionally a Cancel button, and areas stacked below it. The panel is
// positioned only through its bottom constraint.
class EditorPanel : public QWidget {
  Q_OBJECT
public:
  EditorPanel(const QString &title, bool hasCancel, int width, QWidget *parent);

  QAbstractButton *doneButton() const { return done_; }
  QAbstractButton *cancelButton() const { return cancel_; }
  QLabel *titleLabel() const { return title_; }

  // A new area of `height` points below the previous one, full width.
  QWidget *addArea(int height, const QString &objectName);
  // Ends the panel with room for the home indicator; fixes its height.
  void finish(int bottomInset);

  static constexpr int kHeaderHeight = 44;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QAbstractButton *done_ = nullptr;
  QAbstractButton *cancel_ = nullptr;
  QLabel *title_ = nullptr;
  int nextY_ = kHeaderHeight;
};

} // namespace parvello
