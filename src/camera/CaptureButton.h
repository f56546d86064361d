#pragma once

#include <QAbstractButton>

namespace parvello {

// The shutter: a white ring around a white disc that shrinks while pressed.
class CaptureButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit CaptureButton(QWidget *parent = nullptr);

protected:
  void paintEvent(QPaintEvent *event) override;
};

} // namespace parvello
