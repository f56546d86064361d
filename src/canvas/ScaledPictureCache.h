#pragma once

#include <QImage>

namespace parvello {

// Reduced copies of pictures, shared by every drawing that needs the same
// picture at the same pixel size: the screen, the flattened canvas and the
// export each pay for a reduction once. The most recently used copies are
// kept up to kBudgetBytes. Thread-safe: threads asking for a copy being
// made wait for it.
class ScaledPictureCache {
public:
  static constexpr qint64 kBudgetBytes = 160ll << 20;

  // `source` reduced to `sizePx` with area averaging; `source` itself when
  // it has that size already.
  static QImage reduced(const QImage &source, const QSize &sizePx);
  // Forgets every copy.
  static void clear();
};

} // namespace parvello
