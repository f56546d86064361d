#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class QPushButton;

namespace parvello {

// A phone-like alert: a dimmed backdrop over a screen with a centred card that
// holds a title, a message and a row (or, beyond two, a column) of buttons.
// Any button closes the alert, then runs its action.
class AlertView : public QWidget {
  Q_OBJECT
public:
  using Action = std::function<void()>;

  AlertView(const QString &title, const QString &message, const QStringList &buttonTitles,
            QList<Action> actions, QWidget *screen);

  QString title() const { return title_; }
  QString message() const { return message_; }
  QStringList buttonTitles() const { return buttonTitles_; }
  QList<QPushButton *> buttons() const { return buttons_; }

  // Shows the alert over its screen with a short fade and grow.
  void present();
  // Closes it as if button `index` was tapped: the alert goes, then the action runs.
  void trigger(int index);
  // The button Esc stands for; the first unless set.
  void setEscapeButton(int index) { escapeIndex_ = index; }

  static constexpr int kWidthPt = 270;
  static constexpr int kAppearMs = 200;

Q_SIGNALS:
  void finished(int buttonIndex);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  QString title_;
  QString message_;
  QStringList buttonTitles_;
  QList<Action> actions_;
  QList<QPushButton *> buttons_;
  QWidget *card_ = nullptr;
  int escapeIndex_ = 0;
  bool closing_ = false;
};

// Builds and presents an alert over `screen` (the calling screen). Button i
// runs actions[i] when there is one; a missing or empty action only closes.
AlertView *showAlert(QWidget *screen, const QString &title, const QString &message,
                     const QStringList &buttonTitles, const QList<AlertView::Action> &actions = {});

} // namespace parvello
