#pragma once

#include "pixels/Image.h"

#include <variant>

namespace parvello {

// The value of one operation parameter: a number or a picture. Converts
// implicitly from both, so parameters can be written as {{"radius", 3}}.
class ParameterValue {
public:
  enum class Type { Number, Image };

  ParameterValue(double number) : value_(number) {}
  ParameterValue(int number) : value_(double(number)) {}
  ParameterValue(const Image &image) : value_(image) {}

  Type type() const { return value_.index() == 0 ? Type::Number : Type::Image; }
  // The number, or 0 for a picture.
  double number() const;
  // The picture, or a null Image for a number.
  Image image() const;

private:
  std::variant<double, Image> value_;
};

} // namespace parvello
