#include "console/number_format.h"

#include <gtest/gtest.h>

TEST(NumberFormat, IntegersAreRightAlignedAndNeverCut) {
  EXPECT_EQ(FormatInt(5, 4), "   5");
  EXPECT_EQ(FormatInt(-5, 4), "  -5");
  EXPECT_EQ(FormatInt(12345, 4), "12345");
  EXPECT_EQ(FormatInt(-17, 0), "-17");
}

TEST(NumberFormat, RealsRoundHalfUpOnEighteenDigits) {
  struct Case { long double value; int width, decimals; const char* text; };
  const Case cases[] = {
      {-0.04L, 0, 1, "-0.0"}, {350.0L, 5, 1, "350.0"}, {0.05L, 0, 1, "0.1"},
      {0.25L, 0, 1, "0.3"},  {-0.25L, 6, 1, "  -0.3"}, {0, 4, 1, " 0.0"},
      {2147483647.0L, 0, 1, "2147483647.0"}, {349.75L, 0, 1, "349.8"},
      {12.5L, 0, 0, "13"}, {0.000049L, 0, 4, "0.0000"}, {9.96L, 0, 1, "10.0"},
      {123.456L, 8, 2, "  123.46"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatReal(c.value, c.width, c.decimals), c.text) << (double)c.value;
}
