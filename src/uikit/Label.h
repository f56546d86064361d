#pragma once

#include <QColor>
#include <QLabel>

namespace parvello {

// A phone-style text label: a text colour and background colour of its own,
// and optionally a font that shrinks until one line of text fits the width.
class Label : public QLabel {
  Q_OBJECT
public:
  explicit Label(QWidget *parent = nullptr);
  explicit Label(const QString &text, QWidget *parent = nullptr);

  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor &color);

  QColor backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor &color);

  bool adjustsFontSizeToFitWidth() const { return shrinks_; }
  void setAdjustsFontSizeToFitWidth(bool shrinks);
  // Smallest fraction of the font size the text may shrink to.
  void setMinimumScaleFactor(qreal factor) { minimumScale_ = factor; }

  // The font the text is drawn in at the current width.
  QFont fittedFont() const;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QColor textColor_ = Qt::white;
  QColor background_ = Qt::transparent;
  bool shrinks_ = false;
  qreal minimumScale_ = 0.3;
};

} // namespace parvello
