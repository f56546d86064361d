/*
 * Puts every registered operation through the same parameterised checks, and checks the registry's
 * names and summaries. Helpers build parameter sets an operation should accept: its identity
 * values, or each required parameter at its minimum or as a white picture, optionally pushed three
 * quarters up each range. Each operation must give a null result for a null input or a bad
 * parameter, with an error naming the operation or parameter. When it promises to keep size or
 * alpha, the result must keep them. Operations with identity values form a second suite and must
 * leave the photo within their stated tolerance.
 */
#include "pixels/OperationRegistry.h"

#include "TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace parvello;

namespace parvello {
// Names the operation in test failures.
void PrintTo(const Operation *op, std::ostream *os) {
  *os << op->name.toStdString();
}
} // namespace parvello

namespace {

using Type = ParameterValue::Type;

// An opaque photo at two pixels per point, so a dropped scale shows.
Image photo() {
  return Image(test::makeTestPhoto(97, 61), 2.0);
}

// The photo with alpha falling from 255 at the left to 0 at the right.
Image translucentPhoto() {
  QImage image = test::makeTestPhoto(97, 61);
  for (int y = 0; y < image.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      row[x] = qPremultiply(
          qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), 255 - 255 * x / (image.width() - 1)));
  }
  return Image(image, 2.0);
}

// Values the operation accepts: its identity values when it has them, and
// every other required parameter at its smallest value or as a white picture
// of the size it asks for.
Parameters usableValues(const Operation &op) {
  Parameters values = op.identity.value_or(Parameters{});
  for (const OperationParameter &p : op.parameters) {
    // Optional parameters and those already given by the identity values are left out.
    if (!p.isRequired() || values.find(p.name))
      continue;
    if (p.type == Type::Number) {
      values.set(p.name, p.minimum);
      continue;
    }
    // A picture parameter demanding an exact size gets that size; others get 64 x 64.
    QImage white(p.exactSizePx.isValid() ? p.exactSizePx : QSize(64, 64),
                 QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    values.set(p.name, Image(white));
  }
  return values;
}

// Usable values with every number three quarters of the way through its
// range, so the operation does real work.
Parameters strongValues(const Operation &op) {
  Parameters values = usableValues(op);
  for (const OperationParameter &p : op.parameters) {
    if (p.type != Type::Number)
      continue;
    // A range of 0 to 100 gives 75; whole parameters are rounded so the whole-number rule still
    // passes.
    const double v = p.minimum + 0.75 * (p.maximum - p.minimum);
    values.set(p.name, p.whole ? std::round(v) : v);
  }
  return values;
}

// Includes alpha and reads b at a's size, so both images must match in size.
int maxChannelDifference(const QImage &a, const QImage &b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return most;
}

// With onlyWithIdentity set, keeps just operations that state identity values, for
// IdentityConformance.
std::vector<const Operation *> registered(bool onlyWithIdentity = false) {
  std::vector<const Operation *> out;
  for (const Operation &op : OperationRegistry::all())
    if (!onlyWithIdentity || op.identity)
      out.push_back(&op);
  return out;
}

std::string testName(const ::testing::TestParamInfo<const Operation *> &info) {
  // Test names may not contain dashes, so "a-b" becomes "a_b".
  return QString(info.param->name).replace('-', '_').toStdString();
}

class OperationConformance : public ::testing::TestWithParam<const Operation *> {
protected:
  const Operation &op() const { return *GetParam(); }
};

// Operations that state identity values.
class IdentityConformance : public OperationConformance {};

} // namespace

TEST(OperationRegistry, NamesAreUniqueDashedAndFound) {
  // Lowercase words joined by single dashes.
  const QRegularExpression dashed("^[a-z]+(-[a-z]+)*$");
  std::set<QString> names;
  for (const Operation &op : OperationRegistry::all()) {
    EXPECT_TRUE(dashed.match(op.name).hasMatch()) << op.name.toStdString();
    // insert reports false on a name already seen.
    EXPECT_TRUE(names.insert(op.name).second) << op.name.toStdString();
    EXPECT_EQ(OperationRegistry::find(op.name), &op);
    EXPECT_FALSE(op.summary.isEmpty()) << op.name.toStdString();
    for (const OperationParameter &p : op.parameters) {
      EXPECT_TRUE(dashed.match(p.name).hasMatch()) << p.name.toStdString();
      EXPECT_FALSE(p.summary.isEmpty()) << p.name.toStdString();
    }
  }
  EXPECT_EQ(OperationRegistry::find("CIVignette"), nullptr);
  EXPECT_EQ(OperationRegistry::find(""), nullptr);
}

TEST_P(OperationConformance, DefaultsAndIdentityValuesPassTheirOwnCheck) {
  for (const OperationParameter &p : op().parameters) {
    if (p.type != Type::Number)
      continue;
    EXPECT_LT(p.minimum, p.maximum) << p.name.toStdString();
    // Required parameters have no default to check.
    if (!p.required) {
      EXPECT_EQ(p.problem(p.defaultValue), QString()) << p.name.toStdString();
    }
  }
  if (op().identity) {
    EXPECT_EQ(op().check(*op().identity), QString());
  }
  // Guards the helper every later test relies on.
  EXPECT_EQ(op().check(usableValues(op())), QString());
}

TEST_P(OperationConformance, EmptyInputGivesAnEmptyResult) {
  QString error;
  EXPECT_TRUE(op().apply(Image(), usableValues(op()), &error).isNull());
  EXPECT_TRUE(error.contains(op().name)) << error.toStdString();
}

TEST_P(OperationConformance, MakesAResultAndKeepsWhatItPromises) {
  const Image in = photo();
  QString error;
  ASSERT_FALSE(op().apply(in, usableValues(op()), &error).isNull()) << error.toStdString();
  // Size and scale are checked at both the weakest and strong values.
  if (op().keepsSize) {
    for (const Parameters &values : {usableValues(op()), strongValues(op())}) {
      const Image out = op().apply(in, values, &error);
      ASSERT_FALSE(out.isNull()) << error.toStdString();
      EXPECT_EQ(out.sizePx(), in.sizePx());
      EXPECT_EQ(out.scale(), in.scale());
    }
  }
  if (op().keepsAlpha) {
    const Image translucent = translucentPhoto();
    // Every pixel's alpha must match the ramp exactly.
    const QImage result = op().apply(translucent, strongValues(op())).qimage();
    ASSERT_EQ(result.size(), translucent.sizePx());
    for (int y = 0; y < result.height(); ++y)
      for (int x = 0; x < result.width(); ++x)
        ASSERT_EQ(qAlpha(result.pixel(x, y)), qAlpha(translucent.qimage().pixel(x, y)))
            << x << "," << y;
  }
}

TEST_P(IdentityConformance, IdentityValuesLeaveThePhotoUnchanged) {
  const Image in = photo();
  const Image out = op().apply(in, *op().identity);
  ASSERT_EQ(out.sizePx(), in.sizePx());
  // Converted so both sides are read in the same premultiplied format.
  const QImage result = out.qimage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  EXPECT_LE(maxChannelDifference(result, in.qimage()), op().identityTolerance);
}

TEST_P(OperationConformance, RejectsNumbersOutsideTheRangeNamingIt) {
  const Image in = photo();
  for (const OperationParameter &p : op().parameters) {
    if (p.type != Type::Number)
      continue;
    const std::string what = op().name.toStdString() + " " + p.name.toStdString();
    // Just beyond each bound via nextafter, plus NaN and infinity.
    for (double bad : {std::nextafter(p.minimum, -HUGE_VAL), std::nextafter(p.maximum, HUGE_VAL),
                       std::nan(""), HUGE_VAL}) {
      Parameters values = usableValues(op());
      values.set(p.name, bad);
      QString error;
      EXPECT_TRUE(op().apply(in, values, &error).isNull()) << what << " " << bad;
      EXPECT_TRUE(error.contains(p.name)) << error.toStdString();
      EXPECT_TRUE(error.contains(p.rangeText())) << error.toStdString();
    }
    // Both bounds are inclusive.
    for (double good : {p.minimum, p.maximum}) {
      Parameters values = usableValues(op());
      values.set(p.name, good);
      EXPECT_EQ(op().check(values), QString()) << what << " " << good;
    }
    if (p.whole) {
      Parameters values = usableValues(op());
      // A minimum of 1 gives 1.5, which must fail the whole-number rule.
      values.set(p.name, p.minimum + 0.5);
      EXPECT_TRUE(op().check(values).contains("whole number")) << what;
    }
  }
}

TEST_P(OperationConformance, RejectsUnknownNamesWrongKindsAndMissingValues) {
  const Image in = photo();
  QString error;
  Parameters unknown = usableValues(op());
  unknown.set("no-such-parameter", 1.0);
  EXPECT_TRUE(op().apply(in, unknown, &error).isNull());
  EXPECT_TRUE(error.contains("no-such-parameter")) << error.toStdString();

  for (const OperationParameter &p : op().parameters) {
    const std::string what = op().name.toStdString() + " " + p.name.toStdString();
    Parameters wrongKind = usableValues(op());
    // A number gets a picture and a picture gets a number.
    wrongKind.set(p.name, p.type == Type::Number ? ParameterValue(Image(test::makeTestPhoto(4, 4)))
                                                 : ParameterValue(1.0));
    EXPECT_TRUE(op().apply(in, wrongKind, &error).isNull()) << what;
    EXPECT_TRUE(error.contains(p.name)) << error.toStdString();

    if (p.type == Type::Image) {
      Parameters empty = usableValues(op());
      empty.set(p.name, Image());
      // check lets a null picture through; only apply rejects it.
      EXPECT_EQ(op().check(empty), QString()) << "a null picture stands in for one not yet read";
      EXPECT_TRUE(op().apply(in, empty, &error).isNull()) << what;
      EXPECT_TRUE(error.contains(p.name)) << error.toStdString();
    }
    if (!p.isRequired())
      continue;
    const Parameters all = usableValues(op());
    Parameters missing;
    // Copies every value except this required one.
    for (const QString &name : all.names())
      if (name != p.name)
        missing.set(name, *all.find(name));
    EXPECT_TRUE(op().apply(in, missing, &error).isNull()) << what;
    EXPECT_TRUE(error.contains(p.name)) << error.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Registry, OperationConformance, ::testing::ValuesIn(registered()),
                         testName);
// Only operations with identity values join this suite.
INSTANTIATE_TEST_SUITE_P(Registry, IdentityConformance, ::testing::ValuesIn(registered(true)),
                         testName);
