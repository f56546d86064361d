#pragma once

#include "pixels/ParameterValue.h"

#include <QSize>
#include <QSizeF>
#include <QString>

namespace parvello {

// One parameter of an operation: its name, kind and one-line summary; for a
// number its default and allowed range (both ends included), for a picture
// what size it must have. A picture is always required; a number only when
// `required` is set, otherwise it falls back to its default.
struct OperationParameter {
  QString name{};
  ParameterValue::Type type = ParameterValue::Type::Number;
  QString summary{};
  double defaultValue = 0;
  double minimum = 0;
  double maximum = 0;
  bool required = false;
  bool whole = false;     // a number that must be a whole number
  QSize exactSizePx{};    // a picture that must have exactly this size, when set
  QSizeF minimumSizePt{}; // a picture that must be at least this large, when set

  bool isRequired() const { return required || type == ParameterValue::Type::Image; }
  // "from 0 to 6" (for numbers).
  QString rangeText() const;
  // Why the value does not suit this parameter (its kind or its range), or
  // an empty string. A picture's contents are not looked at.
  QString problem(const ParameterValue &value) const;
  // Why the picture cannot be used here (empty or of the wrong size), or an
  // empty string.
  QString pictureProblem(const Image &picture) const;
};

} // namespace parvello
