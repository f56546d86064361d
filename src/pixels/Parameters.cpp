#include "pixels/Parameters.h"

namespace parvello {

Parameters::Parameters(std::initializer_list<std::pair<QString, ParameterValue>> values) {
  for (const auto &[name, value] : values)
    set(name, value);
}

void Parameters::set(const QString &name, const ParameterValue &value) {
  values_.insert_or_assign(name, value);
}

const ParameterValue *Parameters::find(const QString &name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

double Parameters::number(const QString &name) const {
  const ParameterValue *value = find(name);
  return value ? value->number() : 0.0;
}

Image Parameters::image(const QString &name) const {
  const ParameterValue *value = find(name);
  return value ? value->image() : Image();
}

QStringList Parameters::names() const {
  QStringList out;
  for (const auto &[name, value] : values_)
    out << name;
  return out;
}

} // namespace parvello
