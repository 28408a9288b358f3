#include "numbers/stored_real.h"

#include <cmath>

namespace {
constexpr int SignificandBits = 40;
constexpr long double SignificandScale = 0x1p40L;  // 2^SignificandBits
constexpr long double SmallestMagnitude = 0x1p-128L;  // the smallest stored magnitude
constexpr long double RangeEnd = 0x1p127L;  // the first magnitude above the range
}  // namespace

long double RoundToStoredReal(long double x) {
  if (x == 0 || std::isnan(x)) return 0;
  if (std::isinf(x)) return x;
  int exponent;
  const long double magnitude = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  // Keep 40 bits; the first dropped bit alone decides (ties away from zero).
  // The sum is exact in any long double of 41 bits or more.
  // (Scaling by a power of two is exact.)
  const long double kept = std::floor(magnitude * SignificandScale + 0.5L);
  const long double result = std::ldexp(kept, exponent - SignificandBits);
  if (result < SmallestMagnitude) return 0;
  if (result >= RangeEnd) return x < 0 ? -INFINITY : INFINITY;
  return x < 0 ? -result : result;
}

Real::Real(long double x) : value_(static_cast<double>(RoundToStoredReal(x))) {}

long long RoundToInteger(long double x) { return std::llrint(x); }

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
