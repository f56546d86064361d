/*
 * Loads the named lookup image once, when the look is made, and applies it to every picture
 * afterwards.
 */
#include "camera/FixedLookFilter.h"

#include "services/Assets.h"
#include "services/Settings.h"

namespace parvello {

FixedLookFilter::FixedLookFilter() : lookName_(Settings::string(QStringLiteral("imgName"))) {
  LookupTableFilter lookup(Assets::image(lookName_));
  // An invalid lookup leaves lookup_ empty, so filterImage then returns pictures unchanged.
  if (lookup.isValid())
    lookup_.emplace(std::move(lookup));
}

Image FixedLookFilter::filterImage(const Image &picture) const {
  if (!lookup_ || picture.isNull())
    return picture;
  return lookup_->apply(picture);
}

} // namespace parvello
