#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

class QGraphicsDropShadowEffect;

namespace parvello {

// A plain view drawn as a card: rounded corners and a soft drop shadow that
// follows its bounds. The look is applied on every change of its bounds (not
// on creation); the card and its subviews are rendered once into a bitmap at
// the screen's scale and the shadow is drawn from that. Subviews are not
// clipped.
class ShadowView : public QWidget {
  Q_OBJECT
public:
  static constexpr qreal kCornerRadius = 8;
  static constexpr QPointF kShadowOffset{0, 3};
  static constexpr qreal kShadowRadius = 3;
  static constexpr qreal kShadowOpacity = 0.3;

  explicit ShadowView(QWidget *parent = nullptr);

  // The layer's look; all zero or empty until the first change of bounds.
  qreal cornerRadius() const { return cornerRadius_; }
  QPointF shadowOffset() const { return shadowOffset_; }
  qreal shadowRadius() const { return shadowRadius_; }
  qreal shadowOpacity() const { return shadowOpacity_; }
  QColor shadowColor() const { return Qt::black; }
  const QPainterPath &shadowPath() const { return shadowPath_; }
  bool shouldRasterize() const { return rasterizes_; }
  qreal rasterizationScale() const { return rasterizationScale_; }

  // The card's fill; transparent by default.
  QColor backgroundColor() const { return background_; }
  void setBackgroundColor(const QColor &color);

  // How many times the look was applied (once per change of bounds).
  int lookApplications() const { return applications_; }

protected:
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void applyLook();

  qreal cornerRadius_ = 0;
  QPointF shadowOffset_;
  qreal shadowRadius_ = 0;
  qreal shadowOpacity_ = 0;
  QPainterPath shadowPath_;
  bool rasterizes_ = false;
  qreal rasterizationScale_ = 1;
  QColor background_ = Qt::transparent;
  QGraphicsDropShadowEffect *shadow_ = nullptr;
  int applications_ = 0;
};

} // namespace parvello
