#pragma once

#include "pixels/ParameterValue.h"

#include <QStringList>

#include <initializer_list>
#include <map>
#include <utility>

namespace parvello {

// Named parameter values for one run of an operation.
class Parameters {
public:
  Parameters() = default;
  Parameters(std::initializer_list<std::pair<QString, ParameterValue>> values);

  // Adds the value or replaces the one of the same name.
  void set(const QString &name, const ParameterValue &value);
  // The value of that name, or null.
  const ParameterValue *find(const QString &name) const;
  // The number or picture of that name; 0 or a null Image when absent.
  double number(const QString &name) const;
  Image image(const QString &name) const;
  QStringList names() const;

private:
  std::map<QString, ParameterValue> values_;
};

} // namespace parvello
