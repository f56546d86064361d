/*
 * Checks Parameters as a store of values by name: eleven values come back in sorted name order
 * with their own numbers, and setting a name again replaces its value without adding an entry.
 * Lookups accept C strings, QLatin1StringView, UTF-16 literals and QString.
 */
#include "pixels/Parameters.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace parvello;

TEST(Parameters, KeepValuesInNameOrderBeyondTheInlineOnes) {
  Parameters values;
  // Eleven names, set out of order, so sorted order differs from insertion order; each name's
  // value is its position here, so "a" holds 3.
  const QStringList names = {"k", "c", "i", "a", "g", "e", "j", "b", "h", "d", "f"};
  for (int i = 0; i < names.size(); ++i)
    values.set(names[i], i);
  QStringList sorted = names;
  sorted.sort();
  EXPECT_EQ(values.names(), sorted);
  EXPECT_EQ(values.size(), names.size());
  for (int i = 0; i < names.size(); ++i)
    EXPECT_EQ(values.number(names[i]), i) << names[i].toStdString();

  // Setting a name again replaces its value, wherever it is held.
  values.set("a", 40);
  values.set("k", 41);
  EXPECT_EQ(values.size(), names.size());
  EXPECT_EQ(values.number("a"), 40);
  EXPECT_EQ(values.number("k"), 41);
}

TEST(Parameters, AreFoundByAnyKindOfString) {
  const Image picture(test::filled(2, 3, qRgb(1, 2, 3)));
  const Parameters values{{"radius", 2.5}, {QStringLiteral("mask"), picture}};
  EXPECT_EQ(values.number("radius"), 2.5);
  EXPECT_EQ(values.number(QLatin1StringView("radius")), 2.5);
  EXPECT_EQ(values.number(u"radius"), 2.5);
  EXPECT_EQ(values.image(QString("mask")).qimage(), picture.qimage());
  // A prefix of a stored name finds nothing, an absent name reads as 0.0, and a number asked for
  // as an image gives a null image.
  EXPECT_EQ(values.find("radiu"), nullptr);
  EXPECT_EQ(values.number("absent"), 0.0);
  EXPECT_TRUE(values.image("radius").isNull());
}
