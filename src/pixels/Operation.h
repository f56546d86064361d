#pragma once

#include "pixels/Image.h"
#include "pixels/OperationParameter.h"
#include "pixels/Parameters.h"

#include <functional>
#include <optional>
#include <vector>

namespace parvello {

// One pixel operation, described once: its name (lowercase words joined by
// dashes), a one-line summary, its typed parameters, what it promises about
// its result, and a pure apply on an Image. The app, the command line, the
// tests and the benchmarks all run operations through this description.
struct Operation {
  // The work itself, given a non-null input and values that passed every
  // check, with the defaults filled in.
  using Kernel = std::function<Image(const Image &input, const Parameters &values)>;

  QString name{};
  QString summary{};
  std::vector<OperationParameter> parameters{};
  // The result has the input's pixel size and scale.
  bool keepsSize = false;
  // Every pixel of the result has the alpha of the input's pixel.
  bool keepsAlpha = false;
  // Values that leave an opaque picture as it is, to within
  // identityTolerance levels per channel; none when no such values exist.
  std::optional<Parameters> identity{};
  int identityTolerance = 0;
  Kernel kernel{};

  // The parameter of that name, or null.
  const OperationParameter *parameter(const QString &name) const;

  // Why `values` cannot be used, naming the parameter and its range, or an
  // empty string: an unknown name, a value of the wrong kind, a number out
  // of range, a required parameter missing. Pictures' contents are checked
  // by apply, so a null Image can stand in for a picture not yet read.
  QString check(const Parameters &values) const;

  // The operation on `input` with `values`; numbers not given take their
  // defaults. A null result for a null input, and for values that fail
  // check() or a picture that cannot be used; *error (when given) then says
  // why. Never changes its arguments; may run on any thread.
  Image apply(const Image &input, const Parameters &values = {}, QString *error = nullptr) const;
};

} // namespace parvello
