// The two precisions: how a stored real rounds, and its byte layout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "numbers/stored_real.h"

namespace {

std::string Bytes(Real r) {
  uint8_t out[6];
  if (!StoredRealBytes(r, out)) return "no 6-byte form";
  char text[32];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", out[0], out[1], out[2],
                out[3], out[4], out[5]);
  return text;
}

TEST(NumberModel, StoringKeepsFortyBitsAndRoundsByTheFirstDroppedBit) {
  const long double ulp = std::ldexp(1.0L, -39);  // last kept bit of a value in [1, 2)
  struct Case {
    long double in, stored;
  } cases[] = {
      {1.0L, 1.0L},
      {1.0L + ulp, 1.0L + ulp},                         // fits: unchanged
      {1.0L + ulp / 2, 1.0L + ulp},                     // exact tie: away from zero
      {-(1.0L + ulp / 2), -(1.0L + ulp)},               // also for negatives
      {1.0L + ulp / 2 - std::ldexp(1.0L, -63), 1.0L},   // first dropped bit 0: down
      {1.0L + ulp / 4, 1.0L},                           // below the tie: down
      {1.0L + 3 * ulp / 2, 1.0L + 2 * ulp},             // tie next to an odd last bit: up
      {2.0L - ulp / 2, 2.0L},                           // rounding up carries into the exponent
      {std::ldexp(1.0L, -128), std::ldexp(1.0L, -128)}, // smallest stored magnitude
      {std::ldexp(1.0L, -129), 0.0L},                   // too small for the exponent
      {-std::ldexp(1.5L, -130), 0.0L},
      {0.0L, 0.0L},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToStoredReal(c.in), c.stored) << static_cast<double>(c.in);
    Real r = c.in;  // construction rounds
    EXPECT_EQ(r.Value(), c.stored);
    Real assigned;
    assigned = c.in;  // assignment rounds
    EXPECT_EQ(static_cast<long double>(assigned), c.stored);
  }
}

// Both ends of the range, infinity and NaN, as the contract states them.
TEST(NumberModel, StoringAtTheEdgesOfTheRange) {
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  struct Case {
    const char* what;
    long double in, stored;
  } cases[] = {
      {"largest stored magnitude", largest, largest},
      {"rounds down to the largest", largest + std::ldexp(1.0L, 85), largest},
      {"a tie rounds away, out of the range", largest + std::ldexp(1.0L, 86), INFINITY},
      {"2^127 is above the range", std::ldexp(1.0L, 127), INFINITY},
      {"negative above the range", -std::ldexp(1.0L, 200), -INFINITY},
      {"infinity stays infinite", INFINITY, INFINITY},
      {"negative infinity too", -INFINITY, -INFINITY},
      {"smallest stored magnitude", std::ldexp(1.0L, -128), std::ldexp(1.0L, -128)},
      {"rounds up into the range", std::ldexp(1.0L - std::ldexp(1.0L, -41), -128),
       std::ldexp(1.0L, -128)},
      {"below the range", std::ldexp(1.0L - std::ldexp(1.0L, -40), -128), 0.0L},
      {"negative below the range", -std::ldexp(1.0L, -140), 0.0L},
      {"the smallest long double", std::numeric_limits<long double>::denorm_min(), 0.0L},
      {"the largest long double", -std::numeric_limits<long double>::max(), -INFINITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RoundToStoredReal(c.in), c.stored);
    EXPECT_EQ(Real(c.in).Value(), c.stored);
  }
  EXPECT_FALSE(std::signbit(Real(-std::ldexp(1.0L, -140)).Value()));  // no signed zero
  EXPECT_EQ(RoundToStoredReal(NAN), 0.0L);
  EXPECT_EQ(Real(-NAN).Value(), 0.0L);
  EXPECT_EQ(Bytes(Real(largest)), "FF FF FF FF FF 7F");
  EXPECT_EQ(Bytes(Real(-std::ldexp(1.0L, -128))), "01 00 00 00 00 80");
  EXPECT_EQ(Bytes(Real(INFINITY)), "no 6-byte form");
  EXPECT_EQ(Bytes(Real(-std::ldexp(1.0L, 127))), "no 6-byte form");
}

TEST(NumberModel, ThirdIsStoredAboveAndSeventhBelow) {
  const Real third = 1.0L / 3.0L;
  const Real seventh = 1.0L / 7.0L;
  // Multiplying a 40-bit value by 3 or 7 is exact in extended.
  EXPECT_GT(third.Value() * 3, 1.0L);
  EXPECT_LT(seventh.Value() * 7, 1.0L);
  EXPECT_GT(third.Value(), 1.0L / 3.0L);
  EXPECT_LT(seventh.Value(), 1.0L / 7.0L);
  EXPECT_EQ(Real(2.0L / 3.0L).Value() > 2.0L / 3.0L, true);
  EXPECT_EQ(Real(5.0L / 7.0L).Value() < 5.0L / 7.0L, true);
}

TEST(NumberModel, StoredBytes) {
  EXPECT_EQ(Bytes(Real(2147483647.0L)), "9F 00 FE FF FF 7F");
  EXPECT_EQ(Bytes(Real(1.0L)), "81 00 00 00 00 00");
  EXPECT_EQ(Bytes(Real(-1.5L)), "81 00 00 00 00 C0");
  EXPECT_EQ(Bytes(Real(350.0L)), "89 00 00 00 00 2F");
  EXPECT_EQ(Bytes(Real(0.0L)), "00 00 00 00 00 00");
}

TEST(NumberModel, RoundToIntegerTiesToEven) {
  EXPECT_EQ(RoundToInteger(37.5L), 38);
  EXPECT_EQ(RoundToInteger(12.5L), 12);
  EXPECT_EQ(RoundToInteger(-2.5L), -2);
  EXPECT_EQ(RoundToInteger(-3.5L), -4);
  EXPECT_EQ(RoundToInteger(2.4999999L), 2);
  EXPECT_EQ(RoundToInteger(-0.15L), 0);
  EXPECT_EQ(RoundToInteger(0.5L), 0);
  EXPECT_EQ(RoundToInteger(-0.5000000001L), -1);
  EXPECT_EQ(RoundToInteger(std::ldexp(1.0L, 62) + 0.5L), 1LL << 62);
}

// The rounding to an integer is C's llrint wherever it is not exactly a
// call of it: magnitudes from far below one half to just below 2^63, with the
// values next to the ties.
TEST(NumberModel, RoundToIntegerIsLlrint) {
  std::mt19937_64 random(8);
  for (int i = 0; i < 200000; ++i) {
    const long double base =
        std::ldexp(static_cast<long double>(random() | 1ULL << 63), static_cast<int>(random() % 128) - 128);
    const long double half = std::floor(base) + 0.5L;
    for (long double v : {base, -base, half, -half, std::nextafter(half, 0.0L),
                          std::nextafter(-half, -1.0L)})
      ASSERT_EQ(RoundToInteger(v), std::llrint(v)) << static_cast<double>(v);
  }
}

}  // namespace
