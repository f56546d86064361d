/*
 * Builds a horizontally scrolling strip of tappable buttons from a layout spec, making items one
 * per event-loop turn on the main thread while a low-priority pool thread only posts the build
 * calls. Each fill raises a generation number, so builds still posted from an earlier fill find a
 * stale ticket and do nothing. Images set for items not yet built wait in a pending map until
 * their build takes them. Presses, moves and releases on items and on the bare content go through
 * an event filter to a drag scroller, so a drag scrolls instead of tapping.
 */
#include "ui/ThumbnailStrip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QThreadPool>

namespace parvello {

namespace {

// The global queue of utility priority: low-priority threads for work that
// only prepares what the main thread will show.
QThreadPool *utilityQueue() {
  // The pool is owned by the application object; the QPointer turns null once that object deletes
  // it, and the next call makes a new pool.
  static QPointer<QThreadPool> pool;
  if (!pool) {
    pool = new QThreadPool(QCoreApplication::instance());
    pool->setThreadPriority(QThread::LowPriority);
    pool->setMaxThreadCount(2);
  }
  return pool;
}

// Shared by the posting task and the posted builds of one fill; only the
// main thread looks inside.
struct FillTicket {
  // Null once the strip is destroyed, so builds posted for a gone strip do nothing.
  QPointer<ThumbnailStrip> strip;
  // The generation_ of the fill that posted; a later fill raises generation_ and so retires these
  // builds.
  quint64 generation;
};

} // namespace

ThumbnailStrip::ThumbnailStrip(QWidget *parent)
    : QScrollArea(parent), content_(new QWidget), scroller_(new DragScroller(
                                                      this, [] { return Qt::Horizontal; }, this)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content's size is set by updateContentWidget, not by the viewport.
  setWidgetResizable(false);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  content_->setAutoFillBackground(false);
  // Lets a press on the bare content start a drag (see eventFilter).
  content_->installEventFilter(this);
  setWidget(content_);
  fade_ = new EdgeFade(this);
}

ThumbnailStrip::~ThumbnailStrip() = default;

ThumbnailStrip *ThumbnailStrip::setUp(QWidget *host, const StripLayout &layout) {
  auto *strip = new ThumbnailStrip(host);
  strip->setGeometry(host->rect());
  // The strip watches its host so it keeps covering the host's rect after each resize.
  host->installEventFilter(strip);
  strip->show();
  strip->fill(layout);
  return strip;
}

void ThumbnailStrip::fill(const StripLayout &layout) {
  // Old items and their pending images go before the new layout is taken; x_ restarts at the
  // layout's start.
  clearItems();
  spec_ = layout;
  x_ = layout.geometry.startX;
  counter_ = 0;
  contentSize_ = {};
  updateContentWidget();

  // Example: a second fill sets generation_ to 2, and builds still queued from the first carry 1
  // and are skipped.
  auto ticket = std::make_shared<FillTicket>(FillTicket{this, ++generation_});
  const int count = layout.count;
  utilityQueue()->start([ticket, count] {
    // Only posting happens here; every view is made on the main thread, one
    // item per turn, in index order.
    for (int i = 0; i < count; ++i)
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [ticket, i] {
            if (ticket->strip && ticket->strip->generation_ == ticket->generation)
              ticket->strip->buildItem(i);
          },
          Qt::QueuedConnection);
  });
}

void ThumbnailStrip::buildItem(int index) {
  const StripGeometry &g = spec_.geometry;
  counter_ = index;
  auto *item = new ThumbnailStripButton(index, content_);
  item->setGeometry(qRound(x_), qRound(g.y), qRound(g.w), qRound(g.h));
  if (spec_.buildItem)
    spec_.buildItem(item, index);
  // An image set before this item existed replaces whatever the spec's builder gave it.
  if (pendingImages_.contains(index))
    item->setImage(pendingImages_.take(index));
  item->installEventFilter(this);
  connect(item, &QAbstractButton::clicked, this, [this, item] { tapped(item); });
  item->show();
  items_.append(item);
  // Example: startX 10, w 60, gap 8 place items at 10, 78 and 146.
  x_ += g.w + g.gap;
  contentSize_ = g.contentSizeAfter(index);
  updateContentWidget();
  Q_EMIT itemBuilt(index);
  // filled() follows the itemBuilt of the build that brings builtCount() to spec_.count.
  if (builtCount() == spec_.count)
    Q_EMIT filled();
}

void ThumbnailStrip::clearItems() {
  qDeleteAll(items_);
  items_.clear();
  // Pending images belong to the old fill, so they go with its items.
  pendingImages_.clear();
}

ThumbnailStripButton *ThumbnailStrip::item(int tag) const {
  // items_ holds built items in build order, which is index order; a tag out of range or not yet
  // built gives null.
  return tag >= 0 && tag < items_.size() ? items_[tag] : nullptr;
}

void ThumbnailStrip::setItemImage(int index, const Image &image) {
  if (ThumbnailStripButton *built = item(index))
    built->setImage(image);
  else if (index >= 0 && index < spec_.count)
    pendingImages_.insert(index, image);
}

void ThumbnailStrip::markItem(int tag) {
  ThumbnailStripButton *chosen = item(tag);
  if (!chosen || spec_.marking == StripMarking::None)
    return;
  // Every item is reset first so only the chosen one keeps the mark.
  for (ThumbnailStripButton *each : std::as_const(items_)) {
    switch (spec_.marking) {
    case StripMarking::BorderColor:
      each->setBorderColor(Qt::transparent);
      break;
    case StripMarking::Border:
      each->setBorderColor(Qt::transparent);
      each->setBorderWidth(0);
      break;
    case StripMarking::Pill:
    case StripMarking::TitleAccent:
      each->setBackgroundColor(Qt::transparent);
      each->setTitleColor(Qt::white);
      break;
    case StripMarking::None:
      break;
    }
  }
  switch (spec_.marking) {
  case StripMarking::BorderColor:
  case StripMarking::Border:
    chosen->setBorderColor(spec_.markColor);
    // Both border styles mark with a 2-pixel border in markColor; Border also zeroes the others'
    // width.
    chosen->setBorderWidth(2);
    break;
  case StripMarking::Pill:
    chosen->setBackgroundColor(Qt::white);
    chosen->setTitleColor(Qt::black);
    break;
  case StripMarking::TitleAccent:
    chosen->setTitleColor(spec_.markColor);
    break;
  case StripMarking::None:
    break;
  }
}

void ThumbnailStrip::tapped(ThumbnailStripButton *item) {
  const int tag = item->tag();
  // Marked before the signal and callback so their handlers see the new mark.
  markItem(tag);
  Q_EMIT itemTapped(tag);
  if (spec_.onTap)
    spec_.onTap(tag);
}

QPointF ThumbnailStrip::contentOffset() const {
  return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ThumbnailStrip::setContentOffset(const QPointF &offset) {
  horizontalScrollBar()->setValue(qRound(offset.x()));
  verticalScrollBar()->setValue(qRound(offset.y()));
}

void ThumbnailStrip::updateContentWidget() {
  // The content may be lower than the strip (its height is the items' top);
  // the surface still spans the strip so the items show, and only the width
  // scrolls.
  const QSize viewport = maximumViewportSize();
  // Example: content 500 wide in a 320 viewport gives a range of 180; content 200 wide is widened
  // to 320 with range 0.
  const int width = std::max(qCeil(contentSize_.width()), viewport.width());
  content_->resize(width, viewport.height());
  horizontalScrollBar()->setRange(0, width - viewport.width());
  horizontalScrollBar()->setPageStep(viewport.width());
  verticalScrollBar()->setRange(0, 0);
}

void ThumbnailStrip::resizeEvent(QResizeEvent *event) {
  QScrollArea::resizeEvent(event);
  updateContentWidget();
}

void ThumbnailStrip::wheelEvent(QWheelEvent *event) {
  // Wheels without pixel deltas move half their angle delta: a 120-unit notch scrolls 60 pixels.
  const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 2 : event->pixelDelta();
  // The larger axis wins, so a vertical wheel also scrolls the strip sideways; subtracting moves
  // wheel-up toward the start.
  const int amount = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() - amount);
  event->accept();
}

bool ThumbnailStrip::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    // False so the host still handles its own resize.
    return false;
  }
  auto *button = qobject_cast<ThumbnailStripButton *>(watched);
  if (!button && watched != content_)
    return QScrollArea::eventFilter(watched, event);
  // A drag that starts on an item scrolls the strip instead of tapping it.
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
      break;
    // Read before press(), which may stop the glide.
    const bool stopsGlide = scroller_->isGliding();
    scroller_->press(mouse);
    // The bare strip takes the press to drag it; a press that stops a glide
    // taps nothing.
    return watched == content_ || stopsGlide;
  }
  case QEvent::MouseMove:
    if (scroller_->move(static_cast<QMouseEvent *>(event))) {
      // A button no longer down at release sends no click, so the drag taps nothing.
      if (button)
        button->setDown(false);
      return true;
    }
    break;
  case QEvent::MouseButtonRelease:
    if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        scroller_->release(static_cast<QMouseEvent *>(event))) {
      if (button)
        button->setDown(false);
      return true;
    }
    break;
  default:
    break;
  }
  // Presses with other buttons and moves or releases the scroller does not take reach the item as
  // usual.
  return QScrollArea::eventFilter(watched, event);
}

} // namespace parvello
