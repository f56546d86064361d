/*
 * Keeps entries sorted by name: the first kInline live in a fixed array and any further ones in a
 * vector, with at and slot mapping an index to either.
 */
#include "pixels/Parameters.h"

namespace parvello {

Parameters::Parameters(std::initializer_list<std::pair<QString, ParameterValue>> values) {
  for (const auto &[name, value] : values)
    set(name, value);
}

const Parameters::Entry &Parameters::at(int i) const {
  return i < kInline ? inline_[size_t(i)] : more_[size_t(i - kInline)];
}

Parameters::Entry &Parameters::slot(int i) {
  return i < kInline ? inline_[size_t(i)] : more_[size_t(i - kInline)];
}

void Parameters::set(const QString &name, const ParameterValue &value) {
  int i = 0;
  // Finds the first entry whose name is not less than the new one. For example, with a and c held,
  // b stops at index 1.
  while (i < count_ && at(i).name < name)
    ++i;
  if (i < count_ && at(i).name == name) {
    slot(i).value = value;
    return;
  }
  // Storage grows by one before the shift so that slot(count_) exists; in the example, c then
  // moves to index 2 and b goes in at 1.
  if (count_ >= kInline)
    more_.emplace_back();
  // Later entries move up one place to make room at i.
  for (int j = count_; j > i; --j)
    slot(j) = std::move(slot(j - 1));
  slot(i) = {name, value};
  ++count_;
}

const ParameterValue *Parameters::find(QAnyStringView name) const {
  // QAnyStringView::equal compares across string kinds, so a Latin-1 or UTF-8 name finds a QString
  // entry without being converted.
  for (int i = 0; i < count_; ++i)
    if (QAnyStringView::equal(at(i).name, name))
      return &at(i).value;
  return nullptr;
}

double Parameters::number(QAnyStringView name) const {
  const ParameterValue *value = find(name);
  return value ? value->number() : 0.0;
}

Image Parameters::image(QAnyStringView name) const {
  const ParameterValue *value = find(name);
  return value ? value->image() : Image();
}

QStringList Parameters::names() const {
  QStringList out;
  for (int i = 0; i < count_; ++i)
    out << at(i).name;
  return out;
}

} // namespace parvello
