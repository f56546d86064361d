#include "editor/SwatchPicker.h"

#include "uikit/PhoneStyle.h"

#include <QScrollBar>
#include <QToolButton>

namespace parvello {

namespace {

QList<QColor> swatchColors() {
  QList<QColor> colors{QColor(255, 255, 255), QColor(200, 200, 200), QColor(140, 140, 140),
                       QColor(80, 80, 80), QColor(0, 0, 0)};
  // Twelve hues round the wheel, each bright and then deep.
  for (int step = 0; step < 12; ++step) {
    const int hue = step * 30;
    colors << QColor::fromHsv(hue, 200, 255).toRgb() << QColor::fromHsv(hue, 255, 170).toRgb();
  }
  // Skin and paper tones text is often set in.
  colors << QColor(245, 222, 179) << QColor(210, 160, 120) << QColor(140, 90, 60);
  return colors;
}

} // namespace

SwatchPicker::SwatchPicker(QWidget *parent) : QScrollArea(parent), colors_(swatchColors()) {
  setObjectName(QStringLiteral("swatchPicker"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  // The row lies on the panel's sheet.
  setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget"
                               " { background: transparent; }"));
  auto *row = new QWidget;
  const int step = kSwatchSize + kSpacing;
  for (int i = 0; i < colors_.size(); ++i) {
    auto *swatch = new QToolButton(row);
    swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->setGeometry(kSpacing / 2 + i * step, 5, kSwatchSize, kSwatchSize);
    connect(swatch, &QAbstractButton::clicked, this, [this, i] { choose(i); });
    swatches_ << swatch;
  }
  row->resize(int(colors_.size()) * step, kSwatchSize + 10);
  setWidget(row);
  restyle();
}

void SwatchPicker::setSelectionStyle(int style) {
  selectionStyle_ = style;
  restyle();
}

void SwatchPicker::choose(int index) {
  selected_ = index;
  restyle();
  Q_EMIT swatchChosen(index);
}

void SwatchPicker::restyle() {
  for (int i = 0; i < swatches_.size(); ++i) {
    // A thin light rim keeps black visible on the dark panel; the chosen
    // swatch gets a thick ring in the accent colour.
    const bool ringed = selectionStyle_ == 1 && i == selected_;
    swatches_[i]->setStyleSheet(
        QStringLiteral(
            "QToolButton { background: %1; border-radius: %2px; border: %3px solid %4; }")
            .arg(phone::css(colors_[i]))
            .arg(kSwatchSize / 2)
            .arg(ringed ? 3 : 1)
            .arg(phone::css(ringed ? phone::accent() : phone::outline())));
  }
}

} // namespace parvello
