// The output rules of integers, texts and reals, shared by screen and report.
#include "screen/number_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(NumberFormat, IntegersAreRightAlignedAndNeverCut) {
  struct Case { long long value; int width; const char* text; };
  const Case cases[] = {
      {5, 4, "   5"},       {-5, 4, "  -5"},   {12345, 4, "12345"}, {-17, 0, "-17"},
      {0, 0, "0"},          {0, 1, "0"},       {-3200, 5, "-3200"}, {3199, 6, "  3199"},
      {LLONG_MIN, 3, "-9223372036854775808"}, {7, -2, "7"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatInt(c.value, c.width), c.text) << c.value;
}

TEST(NumberFormat, TextsAreRightAlignedAndNeverCut) {
  EXPECT_EQ(FormatText("ab", 5), "   ab");
  EXPECT_EQ(FormatText("abc", 2), "abc");
  EXPECT_EQ(FormatText("x", 0), "x");
  EXPECT_EQ(FormatText("", 3), "   ");
}

TEST(NumberFormat, RealsRoundHalfUpOnEighteenDigits) {
  struct Case { long double value; int width, decimals; const char* text; };
  const Case cases[] = {
      {-0.04L, 0, 1, "-0.0"}, {350.0L, 5, 1, "350.0"}, {0.05L, 0, 1, "0.1"},
      {0.25L, 0, 1, "0.3"},  {-0.25L, 6, 1, "  -0.3"}, {0, 4, 1, " 0.0"},
      {2147483647.0L, 0, 1, "2147483647.0"}, {349.75L, 0, 1, "349.8"},
      {12.5L, 0, 0, "13"}, {0.000049L, 0, 4, "0.0000"}, {9.96L, 0, 1, "10.0"},
      {123.456L, 8, 2, "  123.46"},
      // Halves are rounded up on the magnitude, never to even.
      {0.5L, 0, 0, "1"}, {-0.5L, 0, 0, "-1"}, {2.5L, 3, 0, "  3"}, {-2.5L, 0, 0, "-3"},
      // A minus stays when the value rounds to zero.
      {-0.4L, 0, 0, "-0"}, {-0.000001L, 0, 2, "-0.00"}, {-1e-30L, 0, 1, "-0.0"},
      // The value is taken to 18 significant digits first: 0.15 (just below
      // 0.15 in binary), 2.675 and 1.005 are halves at that precision.
      {0.15L, 0, 1, "0.2"}, {2.675L, 0, 2, "2.68"}, {1.005L, 0, 2, "1.01"},
      {-0.15L, 0, 1, "-0.2"},
      // A ninth digit of 4 followed by 9s stays below the half.
      {0.1449999L, 0, 2, "0.14"},
      // Numbers longer than the width are written whole; no decimals, no point.
      {1234.5L, 2, 1, "1234.5"}, {987.6L, 0, 0, "988"},
      // Big values show their 18 significant digits and zeros after them.
      {1e20L, 0, 1, "100000000000000000000.0"},
      {123456789012345678901.0L, 0, 0, "123456789012345679000"},
      // Many decimals.
      {1.5L, 0, 20, "1.50000000000000000000"}, {1.0L / 3, 0, 19, "0.3333333333333333330"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatReal(c.value, c.width, c.decimals), c.text) << (double)c.value << " d=" << c.decimals;
}

TEST(NumberFormat, RealsThatAreNoNumberAreWrittenAsAWord) {
  EXPECT_EQ(FormatReal(INFINITY, 6, 1), "   INF");
  EXPECT_EQ(FormatReal(-INFINITY, 0, 1), "-INF");
  EXPECT_EQ(FormatReal(NAN, 4, 2), " NAN");
}
