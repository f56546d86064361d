/*
 * Factory helpers that create and style the editor's child widgets, so each tool panel builds its
 * buttons, captions, sliders, grids and strips the same way. A caller creates a slider and then
 * calls setThumbs on it. Collections and strips are made transparent at three levels: the scroll
 * frame, its viewport and its content widget when there is one. That way the panel's sheet shows
 * through behind the items.
 */
#include "editor/EditorWidgets.h"

#include "services/Assets.h"
#include "services/Catalogues.h"
#include "uikit/CollectionView.h"
#include "uikit/Label.h"
#include "uikit/PhoneStyle.h"
#include "uikit/Slider.h"

#include <QToolButton>

namespace parvello {

QToolButton *EditorWidgets::barButton(LineIcon::Glyph glyph, const QString &name, QWidget *parent) {
  // The parent takes ownership under Qt's parent–child rules, so the button is deleted with its
  // parent.
  auto *button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(LineIcon::icon(glyph));
  button->setIconSize(QSize(24, 24));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(phone::flatToolButtonSheet(20));
  return button;
}

Label *EditorWidgets::caption(const QString &text, QWidget *parent, int pixelSize) {
  auto *label = new Label(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Medium);
  label->setFont(font);
  label->setTextColor(Qt::white);
  return label;
}

Slider *EditorWidgets::slider(const QString &name, QWidget *parent) {
  auto *slider = new Slider(parent);
  slider->setObjectName(name);
  return slider;
}

void EditorWidgets::setThumbs(Slider *slider) {
  slider->setThumbImage(Assets::image(Catalogues::kThumbCircle), Slider::State::Normal);
  slider->setThumbImage(Assets::image(Catalogues::kThumbCircleHighlighted),
                        Slider::State::Highlighted);
}

CollectionView *EditorWidgets::collection(const QString &name, QWidget *host,
                                          const QSizeF &itemSize, qreal spacing) {
  auto *collection = new CollectionView(host);
  collection->setObjectName(name);
  // The collection is sized to the host's rect once, at creation; this function does not follow
  // later resizes of the host.
  collection->setGeometry(host->rect());
  collection->setFrameShape(QFrame::NoFrame);
  collection->setAutoFillBackground(false);
  collection->viewport()->setAutoFillBackground(false);
  // Not every collection has a content widget, so it is checked before it is made transparent.
  if (collection->widget())
    collection->widget()->setAutoFillBackground(false);
  // The layout is built as a unique_ptr and moved into the collection, which then owns it.
  auto layout = std::make_unique<CollectionViewFlowLayout>();
  layout->setScrollDirection(Qt::Horizontal);
  // The 12-point insets are on the left and right only, matching the horizontal scroll, so the
  // first and last items sit clear of the edges.
  layout->setSectionInset(QMarginsF(12, 0, 12, 0));
  layout->setItemSize(itemSize);
  // The same spacing is used between lines and between items, so one value spaces items evenly
  // whichever way the layout counts them.
  layout->setMinimumLineSpacing(spacing);
  layout->setMinimumInteritemSpacing(spacing);
  collection->setCollectionViewLayout(std::move(layout));
  return collection;
}

ThumbnailStrip *EditorWidgets::strip(QWidget *host, const StripLayout &layout) {
  ThumbnailStrip *strip = ThumbnailStrip::setUp(host, layout);
  // The strip's name comes from its host, e.g. a host named "frameView" gives "frameViewStrip".
  strip->setObjectName(host->objectName() + QStringLiteral("Strip"));
  strip->setFrameShape(QFrame::NoFrame);
  strip->setAutoFillBackground(false);
  strip->viewport()->setAutoFillBackground(false);
  if (strip->widget())
    strip->widget()->setAutoFillBackground(false);
  return strip;
}

} // namespace parvello
