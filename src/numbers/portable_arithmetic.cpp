#include "numbers/portable_arithmetic.h"

#include <cmath>

// atan, cos and sin come from GNU MPFR, or where the build has no MPFR from
// the binary128 functions (numbers/binary128_transcendentals.h).
#if CATSCLAW_BINARY128_TRANSCENDENTALS
#include "numbers/binary128_transcendentals.h"

SoftExtended PortableArithmetic::Atan(const SoftExtended& x) { return binary128::Atan(x); }
SoftExtended PortableArithmetic::Cos(const SoftExtended& x) { return binary128::Cos(x); }
SoftExtended PortableArithmetic::Sin(const SoftExtended& x) { return binary128::Sin(x); }
#else
#include <mpfr.h>

namespace {

constexpr mpfr_prec_t ExtendedPrecision = 64;

// One thread's MPFR operands, made once.
struct MpfrScratch {
  mpfr_t In, Out;
  MpfrScratch() {
    mpfr_init2(In, ExtendedPrecision);
    mpfr_init2(Out, ExtendedPrecision);
  }
  ~MpfrScratch() {
    mpfr_clear(In);
    mpfr_clear(Out);
  }
};

MpfrScratch& Scratch() {
  thread_local MpfrScratch scratch;
  return scratch;
}

void ToMpfr(const SoftExtended& x, mpfr_t out) {
  switch (x.GetKind()) {
    case SoftExtended::Kind::Zero: mpfr_set_zero(out, 1); return;
    case SoftExtended::Kind::NaN: mpfr_set_nan(out); return;
    case SoftExtended::Kind::Infinite: mpfr_set_inf(out, x.Negative() ? -1 : 1); return;
    case SoftExtended::Kind::Finite: break;
  }
  mpfr_set_uj_2exp(out, x.Significand(), x.Exponent(), MPFR_RNDN);  // exact: 64 bits
  if (x.Negative()) mpfr_neg(out, out, MPFR_RNDN);
}

SoftExtended FromMpfr(const mpfr_t x) {
  if (mpfr_nan_p(x)) return SoftExtended() / SoftExtended();
  if (mpfr_inf_p(x)) return SoftExtended::FromInteger(mpfr_sgn(x)) / SoftExtended();
  if (mpfr_zero_p(x)) return SoftExtended();
  // x = m x 2^e with m in [1/2, 1) of 64 bits: m x 2^64 is a whole number.
  mpfr_t scaled;
  mpfr_init2(scaled, ExtendedPrecision);
  const mpfr_exp_t e = mpfr_get_exp(x);
  mpfr_abs(scaled, x, MPFR_RNDN);
  mpfr_mul_2si(scaled, scaled, 64 - e, MPFR_RNDN);
  const uintmax_t significand = mpfr_get_uj(scaled, MPFR_RNDN);
  mpfr_clear(scaled);
  return SoftExtended::FromParts(significand, static_cast<int>(e) - 64, mpfr_sgn(x) < 0);
}

template <class Function>
SoftExtended Apply(const SoftExtended& x, Function function) {
  MpfrScratch& s = Scratch();
  ToMpfr(x, s.In);
  function(s.Out, s.In, MPFR_RNDN);
  return FromMpfr(s.Out);
}

}  // namespace

SoftExtended PortableArithmetic::Atan(const SoftExtended& x) { return Apply(x, mpfr_atan); }
SoftExtended PortableArithmetic::Cos(const SoftExtended& x) { return Apply(x, mpfr_cos); }
SoftExtended PortableArithmetic::Sin(const SoftExtended& x) { return Apply(x, mpfr_sin); }
#endif

namespace {
using U128 = unsigned __int128;
}  // namespace

Real PortableArithmetic::StoredSquareRoot(long long squares) {
  if (squares <= 0) return Real::FromStoredValue(0.0);
  // Scale by an even power of two so that the integer root r of n has 42
  // bits: r is the exact root's leading bits, so its 41st bit is the exact
  // root's first dropped bit.
  const int bits = 64 - __builtin_clzll(static_cast<unsigned long long>(squares));
  int shift = 83 - bits;  // n in [2^82, 2^84)
  if (shift % 2 != 0) ++shift;
  const U128 n = static_cast<U128>(squares) << shift;
  U128 r = static_cast<U128>(std::sqrt(std::ldexp(static_cast<double>(squares), shift)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  // r has 41 or 42 bits; keep 40 and round by the first dropped bit.
  const int rootBits = 64 - __builtin_clzll(static_cast<uint64_t>(r));  // r < 2^42
  const int drop = rootBits - 40;
  uint64_t kept = static_cast<uint64_t>(r >> drop);
  int exponent = drop - shift / 2;
  if ((r >> (drop - 1)) & 1) {
    ++kept;
    if (kept >> 40) {
      kept >>= 1;
      ++exponent;
    }
  }
  return Real::FromStoredValue(std::ldexp(static_cast<double>(kept), exponent));
}
