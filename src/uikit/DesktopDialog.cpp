/*
 * Sizes a dialog to kWidth × kHeight, shrunk to fit the window's screen less 32 pixels each way,
 * then centres it over the window's whole frame and pushes it back inside that screen's available
 * area. A null dialog is ignored, and a null window only sets the size.
 */
#include "uikit/DesktopDialog.h"

#include <QDialog>
#include <QScreen>
#include <QWidget>

namespace parvello {

void DesktopDialog::placeOver(QDialog *dialog, const QWidget *window) {
  if (!dialog)
    return;
  QRect available;
  QPoint centre;
  if (window) {
    const QRect frame = window->window()->frameGeometry();
    centre = frame.center();
    if (const QScreen *screen = window->screen())
      available = screen->availableGeometry();
  }
  QSize size(kWidth, kHeight);
  if (available.isValid())
    size = size.boundedTo(available.size() - QSize(32, 32));
  dialog->resize(size);
  if (!window)
    return;
  QRect placed(QPoint(), size);
  placed.moveCenter(centre);
  if (available.isValid()) {
    // The largest left edge keeps the right edge on screen: with available left 0, right 1919 and
    // width 760 it is 1159, so a dialog centred at x = 1800 moves to left 1159.
    placed.moveLeft(qBound(available.left(), placed.left(), available.right() - size.width()));
    placed.moveTop(qBound(available.top(), placed.top(), available.bottom() - size.height()));
  }
  dialog->move(placed.topLeft());
}

} // namespace parvello
