#include "numbers/soft_extended.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using U128 = unsigned __int128;

int TopBit(U128 m) {
  const uint64_t high = static_cast<uint64_t>(m >> 64);
  if (high != 0) return 127 - __builtin_clzll(high);
  return 63 - __builtin_clzll(static_cast<uint64_t>(m));
}

enum class Ties { ToEven, AwayFromZero };

// m x 2^e (m nonzero) rounded to `bits` significant bits: the kept
// significand (its top bit at bits - 1) and its exponent.
struct Rounded {
  uint64_t Significand;
  int Exponent;
};
Rounded RoundMagnitude(U128 m, int e, int bits, Ties ties) {
  const int shift = TopBit(m) - (bits - 1);
  if (shift <= 0) return {static_cast<uint64_t>(m << -shift), e + shift};
  U128 kept = m >> shift;
  const U128 dropped = m & ((static_cast<U128>(1) << shift) - 1);
  const U128 half = static_cast<U128>(1) << (shift - 1);
  const bool up = ties == Ties::AwayFromZero
                      ? dropped >= half
                      : dropped > half || (dropped == half && (kept & 1) != 0);
  int exponent = e + shift;
  if (up) {
    ++kept;
    if (kept >> bits) {  // carried into a new top bit
      kept >>= 1;
      ++exponent;
    }
  }
  return {static_cast<uint64_t>(kept), exponent};
}

SoftExtended Make(bool negative, U128 m, int e) {
  if (m == 0) return SoftExtended();
  const Rounded r = RoundMagnitude(m, e, 64, Ties::ToEven);
  return SoftExtended::FromParts(r.Significand, r.Exponent, negative);
}

SoftExtended Special(SoftExtended::Kind kind, bool negative) {
  // Infinity and NaN carry no significand; built through the division rule.
  const SoftExtended zero;
  const SoftExtended one = SoftExtended::FromInteger(negative ? -1 : 1);
  return kind == SoftExtended::Kind::Infinite ? one / zero : zero / zero;
}

}  // namespace

SoftExtended SoftExtended::FromParts(uint64_t significand, int exponent, bool negative) {
  SoftExtended x;
  if (significand == 0) return x;
  const int lead = __builtin_clzll(significand);
  x.kind_ = Kind::Finite;
  x.negative_ = negative;
  x.significand_ = significand << lead;
  x.exponent_ = exponent - lead;
  return x;
}

SoftExtended SoftExtended::FromInteger(long long v) {
  const uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return FromParts(magnitude, 0, v < 0);
}

SoftExtended SoftExtended::FromDouble(double v) {
  if (std::isnan(v)) return Special(Kind::NaN, false);
  if (std::isinf(v)) return Special(Kind::Infinite, v < 0);
  // The IEEE double's own fields: 52 stored bits, the leading one implied
  // except for subnormals.
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((1ULL << 52) - 1);
  const bool negative = (bits >> 63) != 0;
  if (biased == 0) return FromParts(fraction, -1074, negative);
  return FromParts(fraction | (1ULL << 52), biased - 1075, negative);
}

SoftExtended SoftExtended::operator-() const {
  SoftExtended x = *this;
  if (kind_ != Kind::Zero && kind_ != Kind::NaN) x.negative_ = !negative_;
  return x;
}

SoftExtended SoftExtended::Abs() const {
  SoftExtended x = *this;
  x.negative_ = false;
  return x;
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
  using K = SoftExtended::Kind;
  if (a.kind_ == K::NaN || b.kind_ == K::NaN) return Special(K::NaN, false);
  if (a.kind_ == K::Infinite || b.kind_ == K::Infinite) {
    if (a.kind_ == K::Infinite && b.kind_ == K::Infinite && a.negative_ != b.negative_)
      return Special(K::NaN, false);
    return a.kind_ == K::Infinite ? a : b;
  }
  if (a.kind_ == K::Zero) return b;
  if (b.kind_ == K::Zero) return a;
  // Order by magnitude: big has the larger exponent (or equal).
  const bool aBigger = a.exponent_ > b.exponent_ ||
                       (a.exponent_ == b.exponent_ && a.significand_ >= b.significand_);
  const SoftExtended& big = aBigger ? a : b;
  const SoftExtended& small = aBigger ? b : a;
  // 62 guard bits below each significand; what the alignment shifts out
  // of the smaller one is kept as one sticky bit, well below the rounding
  // position, so the rounded sum or difference is the correct one.
  constexpr int Guard = 62;
  const U128 bigM = static_cast<U128>(big.significand_) << Guard;
  U128 smallM = static_cast<U128>(small.significand_) << Guard;
  const int distance = big.exponent_ - small.exponent_;
  if (distance >= 127) {
    smallM = 1;
  } else if (distance > 0) {
    const bool lost = (smallM & ((static_cast<U128>(1) << distance) - 1)) != 0;
    smallM = (smallM >> distance) | (lost ? 1 : 0);
  }
  const int e = big.exponent_ - Guard;
  if (big.negative_ == small.negative_) return Make(big.negative_, bigM + smallM, e);
  return Make(big.negative_, bigM - smallM, e);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return a + (-b); }

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
  using K = SoftExtended::Kind;
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == K::NaN || b.kind_ == K::NaN) return Special(K::NaN, false);
  if (a.kind_ == K::Infinite || b.kind_ == K::Infinite) {
    if (a.kind_ == K::Zero || b.kind_ == K::Zero) return Special(K::NaN, false);
    return Special(K::Infinite, negative);
  }
  if (a.kind_ == K::Zero || b.kind_ == K::Zero) return SoftExtended();
  return Make(negative, static_cast<U128>(a.significand_) * b.significand_,
              a.exponent_ + b.exponent_);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
  using K = SoftExtended::Kind;
  const bool negative = a.negative_ != b.negative_;
  SoftExtended special;
  if (a.kind_ == K::NaN || b.kind_ == K::NaN || (a.kind_ == K::Zero && b.kind_ == K::Zero) ||
      (a.kind_ == K::Infinite && b.kind_ == K::Infinite)) {
    special.kind_ = K::NaN;
    return special;
  }
  if (a.kind_ == K::Infinite || b.kind_ == K::Zero) {
    special.kind_ = K::Infinite;
    special.negative_ = negative;
    return special;
  }
  if (a.kind_ == K::Zero || b.kind_ == K::Infinite) return SoftExtended();
  // Both significands in [2^63, 2^64): the quotient of a x 2^64 by b has 64
  // or 65 bits; a second step of the long division gives two more, and what
  // remains becomes a sticky bit below them.
  const U128 divisor = b.significand_;
  const U128 numerator = static_cast<U128>(a.significand_) << 64;
  const U128 high = numerator / divisor;
  const U128 rest = (numerator - high * divisor) << 64;  // below 2^128
  const U128 low = rest / divisor;                       // below 2^64
  const bool inexact =
      (low & ((static_cast<U128>(1) << 62) - 1)) != 0 || rest - low * divisor != 0;
  const U128 quotient = (high << 2) | (low >> 62);
  return Make(negative, (quotient << 1) | (inexact ? 1 : 0),
              a.exponent_ - b.exponent_ - 64 - 3);
}

bool operator<(const SoftExtended& a, const SoftExtended& b) {
  using K = SoftExtended::Kind;
  if (a.kind_ == K::NaN || b.kind_ == K::NaN) return false;
  if (a == b) return false;
  const int signA = a.kind_ == K::Zero ? 0 : a.negative_ ? -1 : 1;
  const int signB = b.kind_ == K::Zero ? 0 : b.negative_ ? -1 : 1;
  if (signA != signB) return signA < signB;
  // Same nonzero sign: compare magnitudes, infinity above every finite value.
  bool magnitudeBelow;
  if (a.kind_ == K::Infinite) {
    magnitudeBelow = false;
  } else if (b.kind_ == K::Infinite) {
    magnitudeBelow = true;
  } else {
    magnitudeBelow = a.exponent_ < b.exponent_ ||
                     (a.exponent_ == b.exponent_ && a.significand_ < b.significand_);
  }
  return signA > 0 ? magnitudeBelow : !magnitudeBelow;
}

bool operator==(const SoftExtended& a, const SoftExtended& b) {
  using K = SoftExtended::Kind;
  if (a.kind_ == K::NaN || b.kind_ == K::NaN) return false;
  if (a.kind_ != b.kind_) return false;
  if (a.kind_ == K::Zero) return true;
  if (a.negative_ != b.negative_) return false;
  if (a.kind_ == K::Infinite) return true;
  return a.exponent_ == b.exponent_ && a.significand_ == b.significand_;
}

SoftExtended SoftExtended::Sqrt() const {
  if (kind_ == Kind::Zero) return *this;
  if (kind_ == Kind::NaN || negative_) return Special(Kind::NaN, false);
  if (kind_ == Kind::Infinite) return *this;
  // n = significand x 2^64 or 2^63 lies in [2^126, 2^128) with an even
  // exponent left over; its integer root s has exactly 64 bits.
  const bool odd = (exponent_ & 1) != 0;
  const U128 n = static_cast<U128>(significand_) << (odd ? 63 : 64);
  const int e = exponent_ - (odd ? 63 : 64);  // even
  // Newton steps from the double estimate, then the exact floor.
  U128 x = static_cast<U128>(std::sqrt(std::ldexp(static_cast<double>(n >> 64), 64)));
  for (int i = 0; i < 3; ++i) x = (x + n / x) >> 1;
  uint64_t s = x > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(x);
  while (static_cast<U128>(s) * s > n) --s;
  while (s != UINT64_MAX && static_cast<U128>(s + 1) * (s + 1) <= n) ++s;
  // The root lies in [s, s + 1); it is above s + 1/2 exactly when the
  // remainder n - s^2 exceeds s (a tie cannot occur).
  const U128 remainder = n - static_cast<U128>(s) * s;
  if (remainder > s) {
    if (s == UINT64_MAX) return FromParts(1ULL << 63, e / 2 + 1);
    ++s;
  }
  return FromParts(s, e / 2);
}

long long SoftExtended::RoundToInteger() const {
  if (kind_ != Kind::Finite) return 0;
  long long magnitude;
  if (exponent_ >= 0) {
    magnitude = static_cast<long long>(significand_ << exponent_);
  } else if (exponent_ < -65) {
    magnitude = 0;  // below 1/2
  } else {
    const int shift = -exponent_;
    const U128 m = static_cast<U128>(significand_);
    U128 kept = m >> shift;
    const U128 dropped = m & ((static_cast<U128>(1) << shift) - 1);
    const U128 half = static_cast<U128>(1) << (shift - 1);
    if (dropped > half || (dropped == half && (kept & 1) != 0)) ++kept;
    magnitude = static_cast<long long>(kept);
  }
  return negative_ ? -magnitude : magnitude;
}

double SoftExtended::ToDouble() const {
  switch (kind_) {
    case Kind::Zero: return 0.0;
    case Kind::NaN: return std::numeric_limits<double>::quiet_NaN();
    case Kind::Infinite: return negative_ ? -INFINITY : INFINITY;
    case Kind::Finite: break;
  }
  const Rounded r = RoundMagnitude(significand_, exponent_, 53, Ties::ToEven);
  const double magnitude = std::ldexp(static_cast<double>(r.Significand), r.Exponent);
  return negative_ ? -magnitude : magnitude;
}

double SoftExtended::ToStoredValue() const {
  switch (kind_) {
    case Kind::Zero:
    case Kind::NaN: return 0.0;
    case Kind::Infinite: return negative_ ? -INFINITY : INFINITY;
    case Kind::Finite: break;
  }
  const Rounded r = RoundMagnitude(significand_, exponent_, 40, Ties::AwayFromZero);
  // The rounded magnitude is r.Significand x 2^r.Exponent with its top bit
  // at 2^(r.Exponent + 39).
  const int top = r.Exponent + 39;
  if (top < -128) return 0.0;
  if (top >= 127) return negative_ ? -INFINITY : INFINITY;
  const double magnitude = std::ldexp(static_cast<double>(r.Significand), r.Exponent);
  return negative_ ? -magnitude : magnitude;
}
