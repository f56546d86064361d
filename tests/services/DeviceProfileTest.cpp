#include "services/DeviceProfile.h"
#include "pixels/Image.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace parvello;

TEST(DeviceProfile, ParsesGoodAndRejectsBadProfiles) {
  const auto good = DeviceProfile::parse("375x667@2");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->widthPt, 375);
  EXPECT_EQ(good->heightPt, 667);
  EXPECT_EQ(good->scale, 2);
  for (const char *bad : {"", "375x812", "375x812@0", "375x812@4", "x812@3", "9x9@1", "abc"})
    EXPECT_FALSE(DeviceProfile::parse(bad)) << bad;
}

TEST(Image, FromFileRejectsMissingAndCorruptFiles) {
  QTemporaryDir dir;
  QString error;
  EXPECT_TRUE(Image::fromFile(dir.filePath("missing.jpg"), &error).isNull());
  EXPECT_FALSE(error.isEmpty());

  QFile corrupt(dir.filePath("corrupt.jpg"));
  ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
  corrupt.write("\xff\xd8\xff\xe0 this is not really a jpeg");
  corrupt.close();
  error.clear();
  EXPECT_TRUE(Image::fromFile(corrupt.fileName(), &error).isNull());
  EXPECT_FALSE(error.isEmpty());

  const QString good = dir.filePath("good.png");
  ASSERT_TRUE(test::makeTestPhoto(30, 40).save(good));
  const Image image = Image::fromFile(good);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.sizePx(), QSize(30, 40));
}
