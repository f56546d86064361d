/*
 * Turns command-line text into a finite double, refusing text that does not convert or converts to
 * NaN or infinity, and tests closed ranges.
 */
#include "cli/CliNumber.h"

#include <cmath>

namespace parvello {

std::optional<double> CliNumber::parse(const QString &text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

bool CliNumber::isWithin(double value, double minimum, double maximum) {
  return value >= minimum && value <= maximum;
}

} // namespace parvello
