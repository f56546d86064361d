/*
 * Checks that DeviceProfile::parse accepts WIDTHxHEIGHT@SCALE text such as 375x667@2 and rejects
 * empty, scale-less, zero or 4 scale, width-less, 9x9 and non-numeric text.
 */
#include "services/DeviceProfile.h"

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
