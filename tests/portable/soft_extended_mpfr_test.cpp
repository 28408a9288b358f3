// SoftExtended against GNU MPFR at 64 bits of precision, round to nearest
// even: an independent reference on every platform (the x87 comparison in
// soft_extended_test.cpp runs only where long double has the x87 format).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "numbers/soft_extended.h"

#if CATSCLAW_TEST_HAS_MPFR
#include <mpfr.h>
#endif

namespace {

#if CATSCLAW_TEST_HAS_MPFR

// MPFR numbers of 64 bits, cleared at the end of the scope.
struct Mpfr {
  mpfr_t v;
  Mpfr() { mpfr_init2(v, 64); }
  ~Mpfr() { mpfr_clear(v); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
};

// x exactly (64 bits fit).
void Set(mpfr_t out, const SoftExtended& x) {
  switch (x.GetKind()) {
    case SoftExtended::Kind::Zero: mpfr_set_zero(out, 1); return;
    case SoftExtended::Kind::NaN: mpfr_set_nan(out); return;
    case SoftExtended::Kind::Infinite: mpfr_set_inf(out, x.Negative() ? -1 : 1); return;
    case SoftExtended::Kind::Finite: break;
  }
  mpfr_set_uj_2exp(out, x.Significand(), x.Exponent(), MPFR_RNDN);
  if (x.Negative()) mpfr_neg(out, out, MPFR_RNDN);
}

// Whether x is exactly the MPFR value (a zero of either sign counts as
// SoftExtended's unsigned zero).
bool Same(const SoftExtended& x, const mpfr_t expected) {
  if (mpfr_nan_p(expected)) return x.GetKind() == SoftExtended::Kind::NaN;
  Mpfr got;
  Set(got.v, x);
  return !mpfr_nan_p(got.v) && mpfr_equal_p(got.v, expected);
}

// Operands that reach every rounding case: random significands, some with
// long runs of ones or zeros (near ties) or just above a power of two, over
// a wide spread of exponents, either sign.
struct Operands {
  std::mt19937_64 random{20261225};
  SoftExtended Next() {
    uint64_t m = random() | (1ULL << 63);
    switch (random() % 5) {
      case 0: m |= (1ULL << (random() % 62)) - 1; break;     // a run of ones
      case 1: m &= ~((1ULL << (random() % 62)) - 1); break;  // a run of zeros
      case 2: m = (1ULL << 63) | (random() % 4096); break;   // just above a power
      case 3: m = ~0ULL - (random() % 4096); break;          // just below one
      default: break;
    }
    const int e = static_cast<int>(random() % 160) - 120;
    return SoftExtended::FromParts(m, e, random() % 3 == 0);
  }
};

TEST(SoftExtendedAgainstMpfr, BasicOperationsAreCorrectlyRoundedToNearestEven) {
  Operands ops;
  Mpfr a, b, r;
  long long compared = 0;
  constexpr int Pairs = 500000;
  for (int i = 0; i < Pairs; ++i) {
    const SoftExtended sa = ops.Next();
    // Every fourth pair close together: sums that cancel almost entirely,
    // quotients near 1.
    const SoftExtended sb = i % 4 == 0 ? sa + SoftExtended::FromParts(1 + ops.random() % 7,
                                                                      sa.Exponent() - 2)
                                       : ops.Next();
    Set(a.v, sa);
    Set(b.v, sb);
    mpfr_add(r.v, a.v, b.v, MPFR_RNDN);
    ASSERT_TRUE(Same(sa + sb, r.v)) << i;
    mpfr_sub(r.v, a.v, b.v, MPFR_RNDN);
    ASSERT_TRUE(Same(sa - sb, r.v)) << i;
    mpfr_mul(r.v, a.v, b.v, MPFR_RNDN);
    ASSERT_TRUE(Same(sa * sb, r.v)) << i;
    mpfr_div(r.v, a.v, b.v, MPFR_RNDN);
    ASSERT_TRUE(Same(sa / sb, r.v)) << i;
    mpfr_abs(r.v, a.v, MPFR_RNDN);
    mpfr_sqrt(r.v, r.v, MPFR_RNDN);
    ASSERT_TRUE(Same(sa.Abs().Sqrt(), r.v)) << i;
    ASSERT_EQ(sa < sb, mpfr_less_p(a.v, b.v) != 0) << i;
    ASSERT_EQ(sa == sb, mpfr_equal_p(a.v, b.v) != 0) << i;
    // To double precision, ties to even, and to an integer, ties to even.
    ASSERT_EQ(sa.ToDouble(), mpfr_get_d(a.v, MPFR_RNDN)) << i;
    if (mpfr_cmpabs_ui(a.v, 1ULL << 62) < 0) {
      mpfr_rint(r.v, a.v, MPFR_RNDN);
      ASSERT_EQ(sa.RoundToInteger(), mpfr_get_sj(r.v, MPFR_RNDN)) << i;
    }
    ++compared;
  }
  EXPECT_EQ(compared, Pairs);
}

TEST(SoftExtendedAgainstMpfr, WholeNumbersAndTheirQuotientsAsTheRulesFormThem) {
  // The rules divide and take roots of whole numbers up to 2^31: every
  // quotient of two such numbers and every root below 2^16 here, exactly
  // as MPFR rounds them.
  std::mt19937_64 random(350);
  Mpfr a, b, r;
  long long compared = 0;
  for (int i = 0; i < 100000; ++i) {
    const long long x = static_cast<long long>(random() % (1ULL << (1 + random() % 31)));
    const long long y = 1 + static_cast<long long>(random() % (1ULL << (1 + random() % 31)));
    const SoftExtended sx = SoftExtended::FromInteger(x), sy = SoftExtended::FromInteger(y);
    mpfr_set_sj(a.v, x, MPFR_RNDN);
    mpfr_set_sj(b.v, y, MPFR_RNDN);
    mpfr_div(r.v, a.v, b.v, MPFR_RNDN);
    ASSERT_TRUE(Same(sx / sy, r.v)) << x << " / " << y;
    mpfr_sqrt(r.v, a.v, MPFR_RNDN);
    ASSERT_TRUE(Same(sx.Sqrt(), r.v)) << x;
    ++compared;
  }
  EXPECT_EQ(compared, 100000);
}

#else

TEST(SoftExtendedAgainstMpfr, BasicOperationsAreCorrectlyRoundedToNearestEven) {
  GTEST_SKIP() << "GNU MPFR is not installed here (Debian: libmpfr-dev)";
}

#endif

}  // namespace
