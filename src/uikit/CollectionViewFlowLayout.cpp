#include "uikit/CollectionViewFlowLayout.h"

#include <algorithm>

namespace parvello {

namespace {
// Sizes and positions seen along the line (main) and across lines (cross).
struct Axes {
  bool vertical;
  qreal main(const QSizeF &s) const { return vertical ? s.width() : s.height(); }
  qreal cross(const QSizeF &s) const { return vertical ? s.height() : s.width(); }
  QRectF rect(qreal mainPos, qreal crossPos, const QSizeF &s) const {
    return vertical ? QRectF(mainPos, crossPos, s.width(), s.height())
                    : QRectF(crossPos, mainPos, s.width(), s.height());
  }
};
} // namespace

CollectionViewFlowLayout::Result
CollectionViewFlowLayout::layoutItems(const QVector<QSizeF> &sizes, qreal lineSpacing,
                                      qreal interitemSpacing, const QSizeF &viewportSize) const {
  const Axes axes{direction_ == Qt::Vertical};
  const qreal mainStart = axes.vertical ? inset_.left() : inset_.top();
  const qreal mainEndInset = axes.vertical ? inset_.right() : inset_.bottom();
  const qreal crossStart = axes.vertical ? inset_.top() : inset_.left();
  const qreal crossEndInset = axes.vertical ? inset_.bottom() : inset_.right();
  const qreal available = std::max<qreal>(0, axes.main(viewportSize) - mainStart - mainEndInset);

  Result result;
  result.frames.resize(sizes.size());
  qreal crossPos = crossStart;
  int first = 0;
  bool anyLine = false;
  while (first < sizes.size()) {
    // Fill a line greedily; it always takes at least one item.
    int last = first;
    qreal used = axes.main(sizes[first]);
    while (last + 1 < sizes.size() &&
           used + interitemSpacing + axes.main(sizes[last + 1]) <= available + 1e-6) {
      ++last;
      used += interitemSpacing + axes.main(sizes[last]);
    }
    const int count = last - first + 1;
    qreal itemsMain = 0;
    qreal lineCross = 0;
    for (int i = first; i <= last; ++i) {
      itemsMain += axes.main(sizes[i]);
      lineCross = std::max(lineCross, axes.cross(sizes[i]));
    }
    if (anyLine)
      crossPos += lineSpacing;
    qreal mainPos = mainStart;
    qreal gap = interitemSpacing;
    // A grid's lines start at the start and keep the item spacing.
    if (justifies_ && count == 1)
      mainPos = mainStart + std::max<qreal>(0, (available - itemsMain) / 2);
    else if (justifies_)
      gap = std::max(interitemSpacing, (available - itemsMain) / (count - 1));
    for (int i = first; i <= last; ++i) {
      const qreal offset = (lineCross - axes.cross(sizes[i])) / 2;
      result.frames[i] = axes.rect(mainPos, crossPos + offset, sizes[i]);
      mainPos += axes.main(sizes[i]) + gap;
    }
    crossPos += lineCross;
    anyLine = true;
    first = last + 1;
  }
  crossPos += crossEndInset;

  // Along the lines the content is as long as the view (or the longest line
  // when one item alone overflows it).
  qreal mainExtent = axes.main(viewportSize);
  for (const QRectF &frame : result.frames)
    mainExtent =
        std::max(mainExtent, (axes.vertical ? frame.right() : frame.bottom()) + mainEndInset);
  const qreal crossExtent = sizes.isEmpty() ? crossStart + crossEndInset : crossPos;
  result.contentSize =
      axes.vertical ? QSizeF(mainExtent, crossExtent) : QSizeF(crossExtent, mainExtent);
  return result;
}

} // namespace parvello
