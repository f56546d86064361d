#pragma once

class QDialog;
class QWidget;

namespace parvello {

// Where the desktop's own dialogs (file and folder choosers) open: at a size
// that suits a desktop dialog, not the phone window's, centred over the phone
// window and kept on its screen.
class DesktopDialog {
public:
  static void placeOver(QDialog *dialog, const QWidget *window);

  static constexpr int kWidth = 760;
  static constexpr int kHeight = 540;
};

} // namespace parvello
