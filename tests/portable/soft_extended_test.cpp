// The portable path's arithmetic: SoftExtended against the x87 format bit
// for bit (where this machine has it), its conversions, the transcendentals
// and the exact course-distance root.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "numbers/portable_arithmetic.h"

#if CATSCLAW_TEST_HAS_MPFR
#include <mpfr.h>
#endif

namespace {

constexpr bool HasX87 = std::numeric_limits<long double>::digits == 64;

// A SoftExtended as a long double, exactly (64 bits fit on x87).
long double AsLongDouble(const SoftExtended& x) {
  switch (x.GetKind()) {
    case SoftExtended::Kind::Zero: return 0.0L;
    case SoftExtended::Kind::NaN: return std::numeric_limits<long double>::quiet_NaN();
    case SoftExtended::Kind::Infinite: return x.Negative() ? -INFINITY : INFINITY;
    case SoftExtended::Kind::Finite: break;
  }
  const long double m = std::ldexp(static_cast<long double>(x.Significand()), x.Exponent());
  return x.Negative() ? -m : m;
}

SoftExtended FromLongDouble(long double v) {
  if (v == 0) return SoftExtended();
  int e;
  const long double f = std::frexp(std::fabs(v), &e);
  return SoftExtended::FromParts(static_cast<uint64_t>(std::ldexp(f, 64)), e - 64, v < 0);
}

#if CATSCLAW_TEST_HAS_MPFR
// f(x) by MPFR, correctly rounded to 64 bits, to nearest, ties to even.
template <class F>
SoftExtended Mpfr64(F f, const SoftExtended& x) {
  mpfr_t in, out;
  mpfr_inits2(64, in, out, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_uj_2exp(in, x.Significand(), x.Exponent(), MPFR_RNDN);
  if (x.Negative()) mpfr_neg(in, in, MPFR_RNDN);
  f(out, in, MPFR_RNDN);
  // out = m x 2^e with m in [1/2, 1): m x 2^64 is a whole number.
  const mpfr_exp_t e = mpfr_get_exp(out);
  const bool negative = mpfr_sgn(out) < 0;
  mpfr_abs(out, out, MPFR_RNDN);
  mpfr_mul_2si(out, out, 64 - e, MPFR_RNDN);
  const uintmax_t m = mpfr_get_uj(out, MPFR_RNDN);
  mpfr_clears(in, out, static_cast<mpfr_ptr>(nullptr));
  return SoftExtended::FromParts(m, static_cast<int>(e) - 64, negative);
}
#endif

// Operands that reach every rounding case: random significands, some with
// long runs of ones or zeros (near ties), over a spread of exponents.
struct Operands {
  std::mt19937_64 random{20261222};
  long double Next() {
    uint64_t m = random() | (1ULL << 63);
    switch (random() % 4) {
      case 0: m |= (1ULL << (random() % 40)) - 1; break;           // a run of ones
      case 1: m &= ~((1ULL << (random() % 40)) - 1); break;        // a run of zeros
      case 2: m = (1ULL << 63) | (random() % 4096); break;         // just above a power
      default: break;
    }
    const int e = static_cast<int>(random() % 80) - 100;
    const long double v = std::ldexp(static_cast<long double>(m), e);
    return random() % 3 == 0 ? -v : v;
  }
};

TEST(SoftExtended, BasicOperationsAreTheX87OnesBitForBit) {
  if (!HasX87) GTEST_SKIP() << "no x87 format to compare with";
  Operands ops;
  for (int i = 0; i < 300000; ++i) {
    const long double a = ops.Next(), b = ops.Next();
    const SoftExtended sa = FromLongDouble(a), sb = FromLongDouble(b);
    ASSERT_EQ(AsLongDouble(sa + sb), a + b) << i;
    ASSERT_EQ(AsLongDouble(sa - sb), a - b) << i;
    ASSERT_EQ(AsLongDouble(sa * sb), a * b) << i;
    ASSERT_EQ(AsLongDouble(sa / sb), a / b) << i;
    ASSERT_EQ(AsLongDouble(sa.Abs().Sqrt()), std::sqrt(std::fabs(a))) << i;
    ASSERT_EQ(sa < sb, a < b) << i;
    ASSERT_EQ(sa == sb, a == b) << i;
    // Sums that cancel almost entirely.
    const long double c = std::nextafter(a, 0.0L);
    ASSERT_EQ(AsLongDouble(sa - FromLongDouble(c)), a - c) << i;
  }
}

TEST(SoftExtended, ConversionsRoundAsTheProgramDoes) {
  const struct {
    long long integer;
    double halves;  // the value integer / 2
    long long rounded;
  } ties[] = {{75, 37.5, 38}, {25, 12.5, 12}, {-5, -2.5, -2}, {-7, -3.5, -4}, {1, 0.5, 0}};
  for (const auto& t : ties) {
    const SoftExtended x = SoftExtended::FromInteger(t.integer) / SoftExtended::FromInteger(2);
    EXPECT_EQ(x.RoundToInteger(), t.rounded) << t.halves;
    EXPECT_EQ(x.ToDouble(), t.halves);
  }
  // To double: 64 bits to 53, ties to even.
  const SoftExtended tieUp = SoftExtended::FromParts((1ULL << 63) | (3ULL << 10), 0);
  const SoftExtended tieDown = SoftExtended::FromParts((1ULL << 63) | (1ULL << 10), 0);
  EXPECT_EQ(tieUp.ToDouble(), std::ldexp(static_cast<double>((1ULL << 52) | 2), 11));
  EXPECT_EQ(tieDown.ToDouble(), std::ldexp(static_cast<double>(1ULL << 52), 11));
  if (!HasX87) return;
  Operands ops;
  for (int i = 0; i < 100000; ++i) {
    const long double v = ops.Next();
    const SoftExtended s = FromLongDouble(v);
    ASSERT_EQ(s.ToDouble(), static_cast<double>(v)) << i;
    ASSERT_EQ(s.ToStoredValue(), static_cast<double>(RoundToStoredReal(v))) << i;
    const long double w = std::ldexp(v, 60);  // in the integer range
    if (std::fabs(w) < 9e18L) {
      ASSERT_EQ(FromLongDouble(w).RoundToInteger(), std::llrint(w)) << i;
    }
  }
}

TEST(SoftExtended, DivisionByZeroAndNegativeRootsPropagate) {
  const SoftExtended one = SoftExtended::FromInteger(1), zero;
  EXPECT_EQ((one / zero).GetKind(), SoftExtended::Kind::Infinite);
  EXPECT_EQ((zero / zero).GetKind(), SoftExtended::Kind::NaN);
  EXPECT_EQ((-one).Sqrt().GetKind(), SoftExtended::Kind::NaN);
  EXPECT_FALSE((zero / zero) == (zero / zero));
  EXPECT_TRUE(one < one / zero);
  EXPECT_EQ((one / zero).ToStoredValue(), INFINITY);
}

TEST(PortableArithmetic, TranscendentalsAreCorrectlyRounded) {
  // atan(1) = pi / 4 and 2 atan(1) = the program's pi / 2, both to 64 bits.
  const SoftExtended quarterPi = PortableArithmetic::Atan(SoftExtended::FromInteger(1));
  EXPECT_EQ(quarterPi.Significand(), 0xc90fdaa22168c235ULL);
  EXPECT_EQ(quarterPi.Exponent(), -64);
  EXPECT_EQ(PortableArithmetic::Cos(SoftExtended()).ToDouble(), 1.0);
  EXPECT_EQ(PortableArithmetic::Sin(SoftExtended()).GetKind(), SoftExtended::Kind::Zero);
  // Over the arguments the rules take: atan of a slope (up to 32768), cos
  // and sin of an angle (-4..4). The reference: MPFR's correctly rounded
  // results at 64 bits where MPFR exists (equal bit for bit), else the C
  // library's binary128 long double (within one 64-bit step). An x87 C
  // library is no reference: its cos and sin lose bits near pi / 2.
#if !CATSCLAW_TEST_HAS_MPFR
  if (std::numeric_limits<long double>::digits < 113)
    GTEST_SKIP() << "no reference here: no MPFR, and long double is not binary128";
#endif
  std::mt19937_64 random(113);
  long long compared = 0;
  constexpr int Arguments = 20000;
  for (int i = 0; i < Arguments; ++i) {
    // 64 random bits scaled into (2^-20, 2^15) for atan, (0, 4) for cos and sin.
    const uint64_t m = random() | (1ULL << 63);
    const bool negative = random() % 2 != 0;
    const SoftExtended slope =
        SoftExtended::FromParts(m, -63 - static_cast<int>(random() % 36) + 15, negative);
    const SoftExtended angle =
        SoftExtended::FromParts(m, -62 - static_cast<int>(random() % 8), negative);
    const SoftExtended got[3] = {PortableArithmetic::Atan(slope), PortableArithmetic::Cos(angle),
                                 PortableArithmetic::Sin(angle)};
#if CATSCLAW_TEST_HAS_MPFR
    const SoftExtended expected[3] = {Mpfr64(mpfr_atan, slope), Mpfr64(mpfr_cos, angle),
                                      Mpfr64(mpfr_sin, angle)};
    for (int f = 0; f < 3; ++f) {
      ASSERT_EQ(got[f].Significand(), expected[f].Significand()) << i << " function " << f;
      ASSERT_EQ(got[f].Exponent(), expected[f].Exponent()) << i << " function " << f;
      ASSERT_EQ(got[f].Negative(), expected[f].Negative()) << i << " function " << f;
    }
#else
    const long double expected[3] = {std::atan(AsLongDouble(slope)),
                                     std::cos(AsLongDouble(angle)),
                                     std::sin(AsLongDouble(angle))};
    for (int f = 0; f < 3; ++f) {
      const long double ulp = std::ldexp(1.0L, std::ilogb(expected[f]) - 63);
      ASSERT_LE(std::fabs(AsLongDouble(got[f]) - expected[f]), ulp) << i << " function " << f;
    }
#endif
    ++compared;
  }
  EXPECT_EQ(compared, Arguments);
}

// The exact root stored: r is the stored real nearest sqrt(s) by the first
// dropped bit, i.e. sqrt(s) lies within half a step of r (in integers:
// (2m - 1)^2 < 4 s 2^(-2e) < (2m + 1)^2 for r = m 2^e).
TEST(PortableArithmetic, StoredSquareRootIsTheExactRootRounded) {
  using U128 = unsigned __int128;
  for (long long s = 1; s <= (1LL << 21); s += (s < 70000 ? 1 : 97)) {
    const double r = PortableArithmetic::StoredSquareRoot(s).AsDouble();
    int e;
    const double f = std::frexp(r, &e);
    const auto m = static_cast<long long>(std::ldexp(f, 40));
    e -= 40;  // r = m x 2^e, m of 40 bits, e negative here
    ASSERT_LT(e, 0);
    const U128 scaled = static_cast<U128>(s) << (2 - 2 * e);
    const U128 below = static_cast<U128>(2 * m - 1) * static_cast<U128>(2 * m - 1);
    const U128 above = static_cast<U128>(2 * m + 1) * static_cast<U128>(2 * m + 1);
    ASSERT_TRUE(below < scaled && scaled <= above) << s;
  }
  EXPECT_EQ(PortableArithmetic::StoredSquareRoot(0).AsDouble(), 0.0);
  EXPECT_EQ(PortableArithmetic::StoredSquareRoot(350 * 350).AsDouble(), 350.0);
  EXPECT_NEAR(PortableArithmetic::StoredSquareRoot(1LL << 31).AsDouble(), 46340.9500118416, 3e-8);
}

}  // namespace
