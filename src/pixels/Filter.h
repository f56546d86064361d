#pragma once

#include "pixels/FilterImage.h"

#include <QPointF>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace parvello {

// A named image filter with keyed inputs, in the manner of the platform's
// built-in filters: create one by name, reset or set its inputs, read its
// output. Numbers are doubles, two-component vectors QPointF (a QVector2D or
// a list of two numbers is accepted too). The work happens when the output
// is read; it may run on any thread.
class Filter {
public:
  static constexpr const char *kInputImage = "inputImage";

  virtual ~Filter() = default;

  // "CIColorControls", "CIUnsharpMask", "CITemperatureAndTint", "CIVignette"
  // or "CIGaussianBlur" with its defaults set; null for any other name.
  static std::unique_ptr<Filter> named(const QString &name);
  static QStringList names();

  const QString &name() const { return name_; }
  // The keys of the numeric and vector inputs.
  QStringList inputKeys() const { return defaults_.keys(); }

  void setDefaults() { values_ = defaults_; }
  // False (and nothing changes) for an unknown key or a value of the wrong kind.
  bool setValue(const QString &key, const QVariant &value);
  QVariant value(const QString &key) const { return values_.value(key); }

  void setInputImage(const FilterImage &image) { input_ = image; }
  void setInputImage(const Image &image) { input_ = FilterImage(image); }

  // Null when no input image is set or the result cannot be made.
  FilterImage outputImage() const;

protected:
  Filter(QString name, QVariantMap defaults);
  virtual FilterImage render(const FilterImage &input) const = 0;

  double number(const char *key) const { return values_.value(key).toDouble(); }
  QPointF vector(const char *key) const { return values_.value(key).toPointF(); }

private:
  QString name_;
  QVariantMap defaults_;
  QVariantMap values_;
  FilterImage input_;
};

} // namespace parvello
