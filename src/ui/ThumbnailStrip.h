#pragma once

#include "ui/ThumbnailStripButton.h"
#include "uikit/DragScroller.h"
#include "uikit/EdgeFade.h"

#include <QColor>
#include <QScrollArea>
#include <functional>
#include <optional>

namespace parvello {

// Where a strip's items go, in points. Item i sits at x = startX + i (w + gap)
// and y; after item i the content is (w + gap)(i + 1 + extraItems) wide and
// contentHeight tall (y when not given), so the strip scrolls only sideways.
struct StripGeometry {
  qreal y = 1;
  qreal w = 59;
  qreal h = 78;
  qreal gap = 10;
  qreal startX = 5;
  int extraItems = 0;
  std::optional<qreal> contentHeight;

  qreal itemX(int index) const { return startX + index * (w + gap); }
  QSizeF contentSizeAfter(int index) const {
    return {(w + gap) * (index + 1 + extraItems), contentHeight.value_or(y)};
  }
};

// How a tap marks the chosen item among the others.
enum class StripMarking {
  None,
  BorderColor, // all borders clear, the tapped one a 2-point border (width kept on the others)
  Border,      // all borders off, the tapped one a 2-point border
  Pill,        // all clear with white titles, the tapped one white with a black title
  TitleAccent, // all titles white, the tapped one's in the accent colour
};

// Everything one strip needs: how many items, where they go, how each looks,
// how a tap marks it and whom it tells.
struct StripLayout {
  int count = 0;
  StripGeometry geometry;
  // Gives item `index` its contents and look (runs in the item's own turn).
  std::function<void(ThumbnailStripButton *item, int index)> buildItem;
  StripMarking marking = StripMarking::None;
  QColor markColor = Qt::white;
  // Told the tag of a tapped item, after the marking.
  std::function<void(int tag)> onTap;
};

// A sideways-scrolling row of buttons, filled once from a catalogue; a drag
// or the mouse wheel scrolls it, and it fades out at an edge with more
// beyond. The fill
// happens off the main thread's current turn: one task on a utility-priority
// thread posts one main-thread work item per entry, in index order, and each
// work item builds exactly one button. The screen is thus shown before its
// strips are complete, and taps reach the items already built.
class ThumbnailStrip : public QScrollArea {
  Q_OBJECT
public:
  explicit ThumbnailStrip(QWidget *parent = nullptr);
  ~ThumbnailStrip() override;

  // Makes a strip covering `host` (resizing with it), adds it and fills it.
  static ThumbnailStrip *setUp(QWidget *host, const StripLayout &layout);

  // Starts filling from the first item. Filling again drops the old items and
  // any of their builds still pending.
  void fill(const StripLayout &layout);

  // Index of the item built last (the item counter); 0 before the first.
  int itemCounter() const { return counter_; }
  int builtCount() const { return static_cast<int>(items_.size()); }
  bool isFilling() const { return builtCount() < spec_.count; }
  // The item with that tag, or nullptr while it is not built yet.
  ThumbnailStripButton *item(int tag) const;
  const QList<ThumbnailStripButton *> &items() const { return items_; }
  const StripLayout &layout() const { return spec_; }

  // The logical content size (see StripGeometry).
  QSizeF contentSize() const { return contentSize_; }
  QPointF contentOffset() const;
  void setContentOffset(const QPointF &offset);

  // Fades the strip's content out at an edge with more beyond it.
  EdgeFade *edgeFade() const { return fade_; }

  // Marks item `tag` as the layout's marking says, as a tap does.
  void markItem(int tag);
  // A picture for an item that arrives later (e.g. a look thumbnail);
  // kept until the item is built when it is not there yet.
  void setItemImage(int index, const Image &image);

Q_SIGNALS:
  void itemBuilt(int index);
  void filled();
  void itemTapped(int tag);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void buildItem(int index);
  void clearItems();
  void updateContentWidget();
  void tapped(ThumbnailStripButton *item);

  StripLayout spec_;
  QWidget *content_;
  QList<ThumbnailStripButton *> items_;
  QHash<int, Image> pendingImages_;
  QSizeF contentSize_;
  qreal x_ = 5;
  int counter_ = 0;
  quint64 generation_ = 0;
  DragScroller *scroller_;
  EdgeFade *fade_;
};

} // namespace parvello
