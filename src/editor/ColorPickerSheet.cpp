/*
 * Wraps a QColorDialog in an EditorPanel sheet that starts hidden and slides up when present is
 * called. The dialog is built on the first present and embedded as a plain child widget without
 * its own buttons. Live colour changes are forwarded as colorSelected only while presented_ is
 * set. Done and cancel both slide the sheet out and clear presented_ before emitting finished or
 * cancelled.
 */
#include "editor/ColorPickerSheet.h"

#include "editor/EditorPanel.h"
#include "uikit/PhoneStyle.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>

namespace parvello {

namespace {

constexpr int kDialogHeight = 330;
constexpr qreal kHidden = 700;
constexpr int kSlideMs = 300;

// Qt's dialog also offers colour wells and a screen picker; a phone sheet
// keeps only the picker and the value fields.
void trim(QColorDialog *dialog) {
  // Hides every push button and every widget whose class name contains WellArray, plus any label
  // whose buddy is such a widget; the match is by Qt's internal class names.
  for (QWidget *child : dialog->findChildren<QWidget *>()) {
    const QString kind = QString::fromLatin1(child->metaObject()->className());
    if (kind.contains(QLatin1String("WellArray")) || qobject_cast<QPushButton *>(child))
      child->hide();
    if (auto *label = qobject_cast<QLabel *>(child);
        label && (label->buddy() && QString::fromLatin1(label->buddy()->metaObject()->className())
                                        .contains(QLatin1String("WellArray"))))
      label->hide();
  }
}

} // namespace

ColorPickerSheet::ColorPickerSheet(QWidget *screen)
    : QObject(screen), panel_(new EditorPanel(QStringLiteral("COLOUR"), true, screen)) {
  panel_->setObjectName(QStringLiteral("colorPickerSheet"));
  area_ = panel_->addArea(kDialogHeight, QStringLiteral("colorPickerArea"));
  // kHidden is the resting offset handed to finish; present animates the bottom constraint to 0
  // and close slides the panel out again.
  panel_->finish(kHidden);
  panel_->raise();
  // Reads dialog_, which present builds before the sheet is ever slid into view.
  connect(panel_->doneButton(), &QAbstractButton::clicked, this, [this] {
    close();
    Q_EMIT finished(dialog_->currentColor());
  });
  connect(panel_->cancelButton(), &QAbstractButton::clicked, this, [this] {
    close();
    Q_EMIT cancelled();
  });
}

void ColorPickerSheet::makeDialog() {
  dialog_ = new QColorDialog(area_);
  // The Qt::Widget flag makes the dialog a child inside the area instead of a separate window.
  dialog_->setWindowFlags(Qt::Widget);
  dialog_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
  trim(dialog_);
  // Inset 8 points on the left and right of the area.
  dialog_->setGeometry(area_->rect().adjusted(8, 0, -8, 0));
  dialog_->setStyleSheet(
      QStringLiteral("QWidget { color: %1; background: transparent; font-size: 12px; }"
                     "QSpinBox, QLineEdit { background: %2; border: 1px solid %3;"
                     " border-radius: 6px; padding: 2px 4px; selection-background-color: %4; }")
          .arg(phone::css(phone::text()), phone::css(phone::raisedPanel()),
               phone::css(phone::outline()), phone::css(phone::accent())));
  dialog_->show();
  connect(dialog_, &QColorDialog::currentColorChanged, this, [this](const QColor &color) {
    if (presented_)
      Q_EMIT colorSelected(color);
  });
}

void ColorPickerSheet::present(const QColor &initial) {
  // Qt's dialog takes a while to build; most editing sessions never open it.
  if (!dialog_)
    makeDialog();
  presented_ = false; // the preselection is no pick
  dialog_->setCurrentColor(initial);
  presented_ = true;
  // Raised again so the sheet draws above any sibling raised since it was made.
  panel_->raise();
  panel_->bottomConstraint()->animateTo(0, kSlideMs, BottomConstraint::easeIn());
}

void ColorPickerSheet::close() {
  // Cleared before the slide-out so no later colour change is reported as a pick.
  presented_ = false;
  panel_->slideOut(kSlideMs, BottomConstraint::easeIn());
}

} // namespace parvello
