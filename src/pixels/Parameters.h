#pragma once

#include "pixels/ParameterValue.h"

#include <QAnyStringView>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace parvello {

// Named parameter values for one run of an operation, in the order of their
// names. The few values an operation takes are held inline and looked up by
// any kind of string, so setting and reading them allocates nothing (a
// name spelled as a QStringLiteral is not even copied).
class Parameters {
public:
  struct Entry {
    QString name;
    ParameterValue value = 0.0;
  };

  Parameters() = default;
  Parameters(std::initializer_list<std::pair<QString, ParameterValue>> values);

  // Adds the value or replaces the one of the same name.
  void set(const QString &name, const ParameterValue &value);
  // The value of that name, or null.
  const ParameterValue *find(QAnyStringView name) const;
  // The number or picture of that name; 0 or a null Image when absent.
  double number(QAnyStringView name) const;
  Image image(QAnyStringView name) const;
  QStringList names() const;

  int size() const { return count_; }
  const Entry &at(int i) const;

private:
  static constexpr int kInline = 6;

  Entry &slot(int i);

  std::array<Entry, kInline> inline_;
  std::vector<Entry> more_; // beyond kInline, rarely
  int count_ = 0;
};

} // namespace parvello
