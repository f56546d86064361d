#pragma once

#include <QString>

#include <optional>

namespace parvello {

// Numbers typed on the command line. Only finite numbers count: "nan",
// "inf" and a text too large for a double are refused like any other bad
// value, before anything runs.
class CliNumber {
public:
  // The finite number `text` spells, or nothing.
  static std::optional<double> parse(const QString &text);
  // Whether `value` lies in minimum … maximum; NaN never does.
  static bool isWithin(double value, double minimum, double maximum);
};

} // namespace parvello
