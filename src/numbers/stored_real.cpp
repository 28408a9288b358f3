#include "numbers/stored_real.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr int SignificandBits = 40;
constexpr long double SignificandScale = 0x1p40L;  // 2^SignificandBits
constexpr long double SmallestMagnitude = 0x1p-128L;  // the smallest stored magnitude
constexpr long double RangeEnd = 0x1p127L;  // the first magnitude above the range

// Any long double format: by its significand and exponent.
double StoredValueOfAnyFormat(long double x) {
  if (x == 0 || std::isnan(x)) return 0;
  if (std::isinf(x)) return static_cast<double>(x);
  int exponent;
  const long double magnitude = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  // Keep 40 bits; the first dropped bit alone decides (ties away from zero).
  // The sum is exact in any long double of 41 bits or more.
  // (Scaling by a power of two is exact.)
  const long double kept = std::floor(magnitude * SignificandScale + 0.5L);
  const long double result = std::ldexp(kept, exponent - SignificandBits);
  if (result < SmallestMagnitude) return 0;
  if (result >= RangeEnd) return x < 0 ? -INFINITY : INFINITY;
  return static_cast<double>(x < 0 ? -result : result);
}

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
// The x87 80-bit format, read as integers: the 64-bit significand with its
// leading bit explicit, then the sign and the 15-bit biased exponent. The
// store and the rounding to an integer are integer operations on it (the
// library's frexp, ldexp and llrint on long double cost a fifth of the
// equivalence test's x87 path).
struct X87Parts {
  uint64_t Significand;
  int Field;  // the biased exponent, 0..0x7FFF
  bool Negative;
};
constexpr int X87Bias = 16383;

X87Parts PartsOf(long double x) {
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  X87Parts p;
  std::memcpy(&p.Significand, bytes, 8);
  uint16_t top;
  std::memcpy(&top, bytes + 8, 2);
  p.Field = top & 0x7FFF;
  p.Negative = top >> 15;
  return p;
}

double DoubleOfBits(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

double StoredValueOf(long double x) {
  const X87Parts p = PartsOf(x);
  const uint64_t sign = static_cast<uint64_t>(p.Negative) << 63;
  if (p.Field == 0x7FFF) {
    // Infinity (the leading bit alone) keeps its sign; a NaN becomes 0.
    return p.Significand == 1ULL << 63 ? DoubleOfBits(sign | 0x7FF0000000000000ULL) : 0;
  }
  if (p.Field == 0) return 0;  // zero, or far below the range
  if (!(p.Significand >> 63)) return StoredValueOfAnyFormat(x);  // unnormal: never computed
  // Keep 40 bits; the first dropped bit alone decides (ties away from zero).
  uint64_t kept = (p.Significand >> 24) + ((p.Significand >> 23) & 1);
  int exponent = p.Field - X87Bias;  // of the leading bit
  if (kept >> SignificandBits) {  // carried into the next power of two
    kept >>= 1;
    ++exponent;
  }
  if (exponent < -128) return 0;
  if (exponent >= 127) return DoubleOfBits(sign | 0x7FF0000000000000ULL);
  const uint64_t fraction = kept & ((1ULL << (SignificandBits - 1)) - 1);
  return DoubleOfBits(sign | static_cast<uint64_t>(exponent + 1023) << 52 |
                      fraction << (52 - (SignificandBits - 1)));
}

long long RoundedToInteger(long double x) {
  const X87Parts p = PartsOf(x);
  const int exponent = p.Field - X87Bias;
  // Out of the range of long long (and infinities and NaNs): what the x87
  // unit's conversion gives, the indefinite integer.
  if (p.Field == 0x7FFF || exponent >= 63) return std::numeric_limits<long long>::min();
  if (exponent < -1) return 0;  // below one half
  const int dropped = 63 - exponent;  // 1..64 bits below the point
  const uint64_t whole = dropped == 64 ? 0 : p.Significand >> dropped;
  const uint64_t rest = dropped == 64 ? p.Significand : p.Significand & ((1ULL << dropped) - 1);
  const uint64_t half = 1ULL << (dropped - 1);
  // To nearest, ties to even.
  const uint64_t rounded = whole + (rest > half || (rest == half && (whole & 1)));
  // (2^63 and -2^63 both give the indefinite integer, as the unit does.)
  return static_cast<long long>(p.Negative ? 0 - rounded : rounded);
}
#else
double StoredValueOf(long double x) { return StoredValueOfAnyFormat(x); }
long long RoundedToInteger(long double x) { return std::llrint(x); }
#endif
}  // namespace

long double RoundToStoredReal(long double x) { return StoredValueOf(x); }

Real::Real(long double x) : value_(StoredValueOf(x)) {}

long long RoundToInteger(long double x) { return RoundedToInteger(x); }

bool StoredRealBytes(Real r, uint8_t out[6]) {
  for (int i = 0; i < 6; ++i) out[i] = 0;
  const double value = r.AsDouble();
  if (std::isinf(value)) return false;
  if (value == 0) return true;
  int exponent;
  const double magnitude = std::frexp(std::fabs(value), &exponent);
  out[0] = static_cast<uint8_t>(exponent + 128);
  // The 39 fraction bits after the implied leading 1.
  unsigned long long fraction =
      static_cast<unsigned long long>(std::ldexp(magnitude, SignificandBits)) &
      ((1ULL << 39) - 1);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  if (value < 0) out[5] |= 0x80;
  return true;
}
