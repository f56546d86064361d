#pragma once

#include "pixels/Image.h"

#include <QList>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace parvello {

// The share sheet of a desktop: a panel that slides up over a screen with the
// shared picture and the things a desktop can do with it: copy it to the
// clipboard, save it somewhere with a file dialog, or open it in the default
// viewer (through a temporary file). Tapping beside the panel or Cancel closes it.
class ShareSheet : public QWidget {
  Q_OBJECT
public:
  enum Activity { CopyImage, SaveAs, OpenInViewer };

  ShareSheet(const QList<Image> &activityItems, QWidget *screen);

  QList<Image> activityItems() const { return items_; }
  QList<QAbstractButton *> activityButtons() const { return buttons_; }

  // Slides the sheet up over its screen.
  void present();
  // Slides it down and deletes it.
  void dismiss();
  // Does what the activity's row does, then closes the sheet.
  void perform(Activity activity);

  // Asks where "Save As…" writes; a file dialog unless replaced (tests).
  using SaveFileChooser = std::function<QString(QWidget *parent, const QString &suggestedPath)>;
  static void setSaveFileChooser(SaveFileChooser chooser);

  static constexpr int kSlideMs = 300;

Q_SIGNALS:
  void finished();

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  void copyImage();
  void saveAs();
  void openInViewer();
  void reportFailure(const QString &message);

  QList<Image> items_;
  QList<QAbstractButton *> buttons_;
  QWidget *panel_ = nullptr;
  bool closing_ = false;
};

} // namespace parvello
