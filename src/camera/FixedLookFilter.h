#pragma once

#include "camera/FrameFilter.h"
#include "pixels/LookupTableFilter.h"

#include <QString>
#include <optional>

namespace parvello {

// A colour look for the live chain: takes the lookup image named by the user
// default "imgName" at the moment it is made, and keeps it. A name without a
// usable lookup image gives a look that leaves pictures as they are.
class FixedLookFilter : public FrameFilter {
public:
  FixedLookFilter();

  const QString &lookName() const { return lookName_; }
  bool hasLookup() const { return lookup_.has_value(); }

  Image filterImage(const Image &picture) const override;

private:
  QString lookName_;
  std::optional<LookupTableFilter> lookup_;
};

} // namespace parvello
