/*
 * Holds the name-to-factory table for the concrete filters and the input handling they share. A
 * filter's current values start equal to its defaults. setValue accepts only keys present in the
 * defaults and turns the value into the default's kind, a point or a finite number. outputImage
 * hands the input image to the subclass's render.
 */
#include "pixels/Filter.h"

#include "pixels/ColorControlsFilter.h"
#include "pixels/GaussianBlurFilter.h"
#include "pixels/TemperatureAndTintFilter.h"
#include "pixels/UnsharpMaskFilter.h"
#include "pixels/VignetteFilter.h"

#include <QVector2D>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace parvello {

namespace {

using Maker = std::function<std::unique_ptr<Filter>()>;

const std::map<QString, Maker> &registry() {
  // A function-local static built once on first use; std::map keeps names() in sorted order.
  static const std::map<QString, Maker> makers = {
      {"CIColorControls", [] { return std::make_unique<ColorControlsFilter>(); }},
      {"CIGaussianBlur", [] { return std::make_unique<GaussianBlurFilter>(); }},
      {"CITemperatureAndTint", [] { return std::make_unique<TemperatureAndTintFilter>(); }},
      {"CIUnsharpMask", [] { return std::make_unique<UnsharpMaskFilter>(); }},
      {"CIVignette", [] { return std::make_unique<VignetteFilter>(); }},
  };
  return makers;
}

// The value as a 2-vector, if it is one.
std::optional<QPointF> asVector(const QVariant &value) {
  switch (value.typeId()) {
  case QMetaType::QPointF:
  case QMetaType::QPoint:
    return value.toPointF();
  case QMetaType::QVector2D: {
    const auto v = value.value<QVector2D>();
    return QPointF(v.x(), v.y());
  }
  case QMetaType::QVariantList: {
    const auto list = value.toList();
    bool okX = false, okY = false;
    // Only a list of exactly two entries that both convert to numbers counts: [1, 2] gives (1, 2),
    // while [1, "a"] gives nothing.
    if (list.size() == 2) {
      const double x = list[0].toDouble(&okX), y = list[1].toDouble(&okY);
      if (okX && okY)
        return QPointF(x, y);
    }
    return std::nullopt;
  }
  default:
    return std::nullopt;
  }
}

} // namespace

// values_ is initialised from defaults_, so defaults_ must stay declared before it.
Filter::Filter(QString name, QVariantMap defaults)
    : name_(std::move(name)), defaults_(std::move(defaults)), values_(defaults_) {}

std::unique_ptr<Filter> Filter::named(const QString &name) {
  const auto &makers = registry();
  const auto it = makers.find(name);
  return it == makers.end() ? nullptr : it->second();
}

QStringList Filter::names() {
  QStringList out;
  for (const auto &[name, maker] : registry())
    out << name;
  return out;
}

bool Filter::setValue(const QString &key, const QVariant &value) {
  const auto it = defaults_.constFind(key);
  if (it == defaults_.constEnd())
    return false;
  if (it->typeId() == QMetaType::QPointF) {
    const auto v = asVector(value);
    if (!v)
      return false;
    values_[key] = *v;
    return true;
  }
  bool ok = false;
  const double number = value.toDouble(&ok);
  // Strings are refused even when they parse, so "2" is not taken as 2; NaN and infinities are
  // refused as well.
  if (!ok || !std::isfinite(number) || value.typeId() == QMetaType::QString)
    return false;
  values_[key] = number;
  return true;
}

FilterImage Filter::outputImage() const {
  return input_.isNull() ? FilterImage() : render(input_);
}

} // namespace parvello
