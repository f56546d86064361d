/*
 * Builds a modal overlay that covers its parent screen and holds a panel docked at the bottom.
 * `present` slides the panel up and `dismiss` slides it down, then hides and deletes the sheet.
 * Only the first activity item is shown and acted on, and a missing or null item disables the
 * three activity rows. Each row calls `perform`, which runs its action and then dismisses. Save
 * and open failures come back through `reportFailure` as an alert on the parent screen.
 */
#include "uikit/ShareSheet.h"

#include "services/DeviceProfile.h"
#include "services/PhotoLibrary.h"
#include "uikit/AlertView.h"
#include "uikit/DesktopDialog.h"
#include "uikit/LineIcon.h"
#include "uikit/PhoneStyle.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStandardPaths>
#include <QUrl>

namespace parvello {

namespace {

// Empty until `setSaveFileChooser` sets it, and while empty `saveAs` shows a file dialog.
ShareSheet::SaveFileChooser &saveFileChooser() {
  static ShareSheet::SaveFileChooser chooser;
  return chooser;
}

// One row of the sheet: a line icon and a title.
class ActivityRow : public QAbstractButton {
public:
  // A fixed 52-point tall button whose title is held as the button's text and drawn in
  // `paintEvent`.
  ActivityRow(LineIcon::Glyph glyph, const QString &title, QWidget *parent)
      : QAbstractButton(parent), glyph_(glyph) {
    setText(title);
    setFixedHeight(52);
    setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressed rows get the hairline colour as their fill.
    if (isDown())
      painter.fillRect(rect(), phone::hairline());
    // A 24×24 icon at x 20, centred vertically, and the title from x 60 to 16 points before the
    // right edge.
    LineIcon::paint(painter, QRectF(20, (height() - 24) / 2.0, 24, 24), glyph_, phone::text());
    painter.setFont(phone::font(16));
    painter.setPen(phone::text());
    painter.drawText(rect().adjusted(60, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  }

private:
  LineIcon::Glyph glyph_;
};

QLabel *makeLabel(const QString &text, int pixelSize, bool bold, const QColor &colour,
                  QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setFont(phone::font(pixelSize, bold));
  // Plain text, so titles and sizes are never read as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(phone::labelSheet(colour));
  return label;
}

} // namespace

void ShareSheet::setSaveFileChooser(SaveFileChooser chooser) {
  saveFileChooser() = std::move(chooser);
}

// Copies the items. With a screen, the sheet takes that screen's whole rectangle.
ShareSheet::ShareSheet(const QList<Image> &activityItems, QWidget *screen)
    : QWidget(screen), items_(activityItems) {
  // Strong focus lets the sheet receive the Escape key in `keyPressEvent`.
  setFocusPolicy(Qt::StrongFocus);
  if (screen)
    setGeometry(screen->rect());

  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("sharePanel"));
  panel_->setAttribute(Qt::WA_StyledBackground, true);
  panel_->setStyleSheet(QStringLiteral("#sharePanel { background: %1; border-top-left-radius: 14px;"
                                       " border-top-right-radius: 14px; }")
                            .arg(phone::css(phone::panel())));
  auto *column = new QVBoxLayout(panel_);
  // The last row stays clear of a home indicator.
  column->setContentsMargins(0, 8, 0, 12 + DeviceProfile::current().safeBottomPt());
  column->setSpacing(0);

  // Header: the item, its kind and size.
  auto *header = new QWidget(panel_);
  auto *headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 8, 16, 12);
  headerRow->setSpacing(12);
  auto *thumb = new QLabel(header);
  thumb->setFixedSize(48, 48);
  // Only the first item is shown, and an empty list gives a null image.
  const Image item = items_.isEmpty() ? Image() : items_.first();
  if (!item.isNull()) {
    // The thumbnail is scaled to 48 points times the screen's pixel ratio, e.g. 96×96 pixels at
    // ratio 2, so it stays sharp. Without a screen the ratio is 1.
    const qreal ratio = screen ? screen->devicePixelRatioF() : 1.0;
    QPixmap pixmap = QPixmap::fromImage(
        item.qimage().scaled(QSize(48, 48) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    thumb->setPixmap(pixmap);
    thumb->setAlignment(Qt::AlignCenter);
  }
  headerRow->addWidget(thumb);
  auto *titles = new QVBoxLayout;
  titles->setSpacing(2);
  titles->addWidget(makeLabel(tr("Photo"), 15, true, phone::text(), header));
  // The size line stays blank for a null item.
  titles->addWidget(makeLabel(
      item.isNull() ? QString()
                    : tr("%1 × %2 pixels").arg(item.sizePx().width()).arg(item.sizePx().height()),
      12, false, phone::secondaryText(), header));
  headerRow->addLayout(titles, 1);
  column->addWidget(header);

  auto addSeparator = [this, column] {
    auto *line = new QWidget(panel_);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground, true);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(phone::css(phone::separator())));
    column->addWidget(line);
  };
  addSeparator();
  const struct {
    Activity activity;
    LineIcon::Glyph glyph;
    QString title;
  } rows[] = {{CopyImage, LineIcon::Copy, tr("Copy Image")},
              {SaveAs, LineIcon::SaveAs, tr("Save As…")},
              {OpenInViewer, LineIcon::OpenExternal, tr("Open in Viewer")}};
  for (const auto &row : rows) {
    auto *button = new ActivityRow(row.glyph, row.title, panel_);
    // Rows are disabled without a picture, but Cancel below them stays enabled.
    button->setEnabled(!item.isNull());
    connect(button, &QAbstractButton::clicked, this,
            [this, activity = row.activity] { perform(activity); });
    buttons_.append(button);
    column->addWidget(button);
  }
  addSeparator();
  auto *cancel = new ActivityRow(LineIcon::Close, tr("Cancel"), panel_);
  connect(cancel, &QAbstractButton::clicked, this, &ShareSheet::dismiss);
  column->addWidget(cancel);

  // The panel is as wide as the sheet and as tall as its contents. It starts just below the
  // sheet's bottom edge, out of sight until `present`.
  panel_->setFixedWidth(width());
  panel_->adjustSize();
  panel_->move(0, height());
}

// Shows and raises the sheet and takes focus, then slides the panel from y = height to y = height
// − panel height. For example, an 800-point screen and a 300-point panel end at y 500.
void ShareSheet::present() {
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  auto *slide = new QPropertyAnimation(panel_, "pos", this);
  slide->setDuration(kSlideMs);
  slide->setStartValue(QPoint(0, height()));
  slide->setEndValue(QPoint(0, height() - panel_->height()));
  slide->setEasingCurve(QEasingCurve::OutCubic);
  // The animation deletes itself when done.
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// A second call does nothing. From here on the sheet ignores mouse events, so taps during the
// slide-down reach nothing.
void ShareSheet::dismiss() {
  if (closing_)
    return;
  closing_ = true;
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  auto *slide = new QPropertyAnimation(panel_, "pos", this);
  slide->setDuration(kSlideMs);
  // The slide starts from the panel's current position, so a dismiss during the slide-up continues
  // from where the panel is.
  slide->setStartValue(panel_->pos());
  slide->setEndValue(QPoint(0, height()));
  slide->setEasingCurve(QEasingCurve::InCubic);
  // Only after the slide does the sheet hide, emit `finished`, and schedule its own deletion.
  connect(slide, &QPropertyAnimation::finished, this, [this] {
    hide();
    Q_EMIT finished();
    deleteLater();
  });
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Does nothing while closing or without a picture. Otherwise the sheet is dismissed after every
// action, including a failed one.
void ShareSheet::perform(Activity activity) {
  if (closing_ || items_.isEmpty() || items_.first().isNull())
    return;
  switch (activity) {
  case CopyImage:
    copyImage();
    break;
  case SaveAs:
    saveAs();
    break;
  case OpenInViewer:
    openInViewer();
    break;
  }
  dismiss();
}

void ShareSheet::copyImage() {
  QGuiApplication::clipboard()->setImage(items_.first().qimage());
}

// Suggests "Parvello." plus the suffix PhotoLibrary gives for the item, in the user's Pictures
// folder.
void ShareSheet::saveAs() {
  const Image &item = items_.first();
  const QString suggested =
      QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
          .filePath(QStringLiteral("Parvello.") + PhotoLibrary::suffixFor(item));
  QString path;
  // A replaced chooser decides the path in place of the dialog.
  if (saveFileChooser()) {
    path = saveFileChooser()(window(), suggested);
  } else {
    QFileDialog dialog(window(), tr("Save As"), suggested,
                       tr("JPEG picture (*.jpg *.jpeg);;PNG picture (*.png)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    DesktopDialog::placeOver(&dialog, window());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().first();
  }
  // An empty path means the user cancelled, and nothing is written.
  if (path.isEmpty())
    return;
  QString error;
  if (!PhotoLibrary::writeFile(item, path, &error))
    reportFailure(error);
}

// Saves a copy into a "parvello-share" folder under the temporary location, then asks the desktop
// to open that file.
void ShareSheet::openInViewer() {
  const Image &item = items_.first();
  // The viewer reads the file after we return, so it stays in the temporary
  // folder for the system to clean up.
  const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                          .filePath(QStringLiteral("parvello-share"));
  QString error;
  const QString path = PhotoLibrary(dir).save(item, &error);
  // An empty path from `save` means it failed, and `error` holds why.
  if (path.isEmpty()) {
    reportFailure(error);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
    reportFailure(tr("No viewer could be started for \"%1\".").arg(QDir::toNativeSeparators(path)));
}

// Without a parent screen the failure is not shown.
void ShareSheet::reportFailure(const QString &message) {
  if (QWidget *screen = parentWidget())
    showAlert(screen, tr("Sharing failed"), message, {tr("OK")});
}

// The panel's geometry is in the sheet's coordinates, so a press outside it dismisses. Presses on
// the panel go on to the base class.
void ShareSheet::mousePressEvent(QMouseEvent *event) {
  if (!panel_->geometry().contains(event->position().toPoint()))
    dismiss();
  else
    QWidget::mousePressEvent(event);
}

void ShareSheet::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // A scrim covers the whole screen under the panel.
  painter.fillRect(rect(), phone::scrim());
}

// Escape dismisses the sheet.
void ShareSheet::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape)
    dismiss();
  // The sheet is modal: no other key reaches the screen under it.
  event->accept();
}

} // namespace parvello
