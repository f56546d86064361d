/*
 * Builds a modal alert as a child widget covering its whole screen. The widget paints a dim scrim
 * and centres a fixed-width card of labels and buttons, re-centring through an event filter when
 * the screen resizes. present() shows the alert and fades it in. Every button click and the Return
 * and Escape keys go through trigger(), which closes the alert once, reports the index through
 * finished() and then runs the matching action.
 */
#include "uikit/AlertView.h"

#include "uikit/PathWrap.h"
#include "uikit/PhoneStyle.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>

namespace parvello {

namespace {

QString buttonStyle(bool primary) {
  return QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                        " padding: 0 8px; }"
                        "QPushButton:pressed { background: %2; }"
                        "QPushButton:focus { outline: none; }")
      .arg(phone::css(primary ? phone::accent() : phone::text()),
           phone::css(phone::pressedHighlight()));
}

} // namespace

AlertView::AlertView(const QString &title, const QString &message, const QStringList &buttonTitles,
                     QList<Action> actions, QWidget *screen)
    : QWidget(screen), title_(title), message_(message), buttonTitles_(buttonTitles),
      actions_(std::move(actions)) {
  // Closing does not delete the alert; it is deleted only through the deleteLater() in trigger().
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
  if (screen) {
    setGeometry(screen->rect());
    // Watching the screen lets eventFilter follow its resizes.
    screen->installEventFilter(this);
  }

  card_ = new QWidget(this);
  card_->setObjectName(QStringLiteral("alertCard"));
  card_->setAttribute(Qt::WA_StyledBackground, true);
  card_->setStyleSheet(QStringLiteral("#alertCard { background: %1; border-radius: 14px; }")
                           .arg(phone::css(phone::raisedPanel())));
  auto *column = new QVBoxLayout(card_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto *textBox = new QWidget(card_);
  auto *textColumn = new QVBoxLayout(textBox);
  constexpr int kTextMargin = 16;
  textColumn->setContentsMargins(kTextMargin, 19, kTextMargin, 18);
  textColumn->setSpacing(4);
  // Title and message share one loop, the title at 17 points bold and the message at 13 plain; an
  // empty one adds no label.
  for (const auto &[text, size, bold] :
       {std::tuple{title, 17.0, true}, std::tuple{message, 13.0, false}}) {
    if (text.isEmpty())
      continue;
    // Paths in the text break only at their separators.
    const QFont font = phone::font(size, bold);
    // The wrapping width is the card width less both margins: 270 - 32 = 238 points.
    auto *label = new QLabel(PathWrap::forLabel(text, font, kWidthPt - 2 * kTextMargin), textBox);
    label->setObjectName(bold ? QStringLiteral("alertTitle") : QStringLiteral("alertMessage"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(phone::labelSheet(bold ? phone::text() : phone::dimText()));
    textColumn->addWidget(label);
  }
  column->addWidget(textBox);

  // Two buttons sit side by side, more are stacked, as on a phone.
  const bool sideBySide = buttonTitles.size() == 2;
  QBoxLayout *buttonRow = sideBySide ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                     : static_cast<QBoxLayout *>(new QVBoxLayout);
  buttonRow->setSpacing(0);
  for (int i = 0; i < buttonTitles.size(); ++i) {
    auto *line = new QFrame(card_);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(phone::css(phone::separator())));
    // Stacked buttons each get a separator above them. Side by side, only the first line is added,
    // above the whole row, and the second button's line is hidden.
    if (!sideBySide || i == 0)
      column->addWidget(line);
    else
      line->hide();
    auto *button = new QPushButton(buttonTitles.at(i), card_);
    button->setFixedHeight(44);
    // Only the last button's title is bold.
    button->setFont(phone::font(17, i == buttonTitles.size() - 1));
    button->setStyleSheet(buttonStyle(true));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, i] { trigger(i); });
    buttons_.append(button);
    buttonRow->addWidget(button);
  }
  column->addLayout(buttonRow);
  card_->setFixedWidth(kWidthPt);
  // Fixing the width first means adjustSize only works out the height the wrapped text needs,
  // before the card is centred.
  card_->adjustSize();
  card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
}

void AlertView::present() {
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  auto *fade = new QGraphicsOpacityEffect(this);
  setGraphicsEffect(fade);
  auto *appear = new QPropertyAnimation(fade, "opacity", this);
  appear->setDuration(kAppearMs);
  appear->setStartValue(0.0);
  appear->setEndValue(1.0);
  appear->setEasingCurve(QEasingCurve::OutCubic);
  // Removing the effect once the fade ends lets the alert paint without it afterwards.
  connect(appear, &QPropertyAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
  appear->start(QAbstractAnimation::DeleteWhenStopped);
}

void AlertView::trigger(int index) {
  // closing_ makes any click or key after the first do nothing. Out-of-range indexes do nothing
  // too, such as the -1 that Return gives on an alert without buttons.
  if (closing_ || index < 0 || index >= buttonTitles_.size())
    return;
  closing_ = true;
  hide();
  // The action is copied out first. deleteLater() waits for the event loop, so the action runs
  // after finished() is emitted while the alert object still exists.
  const Action action = index < actions_.size() ? actions_.at(index) : Action();
  Q_EMIT finished(index);
  deleteLater();
  if (action)
    action();
}

bool AlertView::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
  }
  return QWidget::eventFilter(watched, event);
}

void AlertView::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), phone::scrim());
}

void AlertView::keyPressEvent(QKeyEvent *event) {
  // Return takes the last (preferred) button; Escape the first, the cancel of
  // a two-button alert, unless the alert names another.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    trigger(int(buttonTitles_.size()) - 1);
  else if (event->key() == Qt::Key_Escape)
    trigger(escapeIndex_);
  // The alert is modal: no other key reaches the screen under it.
  event->accept();
}

AlertView *showAlert(QWidget *screen, const QString &title, const QString &message,
                     const QStringList &buttonTitles, const QList<AlertView::Action> &actions) {
  auto *alert = new AlertView(title, message, buttonTitles, actions, screen);
  alert->present();
  return alert;
}

} // namespace parvello
