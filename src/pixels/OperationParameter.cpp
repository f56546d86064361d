/*
 * Turns one parameter's declared kind, range and size limits into a message that names what is
 * wrong, or into an empty string when the value or picture fits.
 */
#include "pixels/OperationParameter.h"

#include <QLocale>

#include <cmath>

namespace parvello {

namespace {

// The shortest text that reads back as the same number.
QString shortest(double value) {
  // FloatingPointShortest as the precision gives the fewest digits that read back exactly, so 0.1
  // prints as 0.1 and 6 as 6.
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString OperationParameter::rangeText() const {
  return QStringLiteral("from %1 to %2").arg(shortest(minimum), shortest(maximum));
}

QString OperationParameter::problem(const ParameterValue &value) const {
  // A picture parameter accepts any picture value here, even a null one; its contents are left to
  // pictureProblem.
  if (type == ParameterValue::Type::Image)
    return value.type() == ParameterValue::Type::Image
               ? QString()
               : QStringLiteral("%1 takes a picture, not a number").arg(name);
  if (value.type() != ParameterValue::Type::Number)
    return QStringLiteral("%1 takes a number %2, not a picture").arg(name, rangeText());
  const double v = value.number();
  // Both ends count as in range. For a whole parameter, 2.5 fails even when 2 and 3 are allowed.
  const bool inRange = std::isfinite(v) && v >= minimum && v <= maximum;
  if (!inRange || (whole && v != std::floor(v)))
    return QStringLiteral("%1 must be a %2 %3, not %4")
        .arg(name, whole ? QStringLiteral("whole number") : QStringLiteral("number"), rangeText(),
             shortest(v));
  return {};
}

QString OperationParameter::pictureProblem(const Image &picture) const {
  if (picture.isNull())
    return QStringLiteral("%1 is an empty picture").arg(name);
  const QSize px = picture.sizePx();
  // A default QSize is invalid, so when no exact size is set, any pixel size passes.
  if (exactSizePx.isValid() && px != exactSizePx)
    return QStringLiteral("%1 must be %2 x %3 pixels, not %4 x %5")
        .arg(name)
        .arg(exactSizePx.width())
        .arg(exactSizePx.height())
        .arg(px.width())
        .arg(px.height());
  const QSizeF pt = picture.sizePt();
  // A default QSizeF is -1 by -1, so when no minimum is set, every picture passes.
  if (pt.width() < minimumSizePt.width() || pt.height() < minimumSizePt.height())
    return QStringLiteral("%1 must be at least %2 x %3 points, not %4 x %5")
        .arg(name, shortest(minimumSizePt.width()), shortest(minimumSizePt.height()),
             shortest(pt.width()), shortest(pt.height()));
  return {};
}

} // namespace parvello
