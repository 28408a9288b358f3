#include "navigation/number_model.h"

#include <cmath>

// A 6-byte real holds 2^(E-129) x 1.f with an exponent byte E of 1..255 and
// a 39-bit fraction f; E = 0 is the value 0.
namespace {
constexpr int SignificandBits = 40;
constexpr int SmallestExponent = -128;  // 2^-128 is the smallest stored magnitude
}  // namespace

Extended RoundToStoredReal(Extended x) {
  if (x == 0 || std::isnan(x)) return 0;
  int exponent;
  const Extended magnitude = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  // Keep 40 bits; the first dropped bit alone decides (ties away from zero).
  const Extended kept = std::floor(std::ldexp(magnitude, SignificandBits) + 0.5L);
  Extended result = std::ldexp(kept, exponent - SignificandBits);
  if (result < std::ldexp(1.0L, SmallestExponent)) return 0;
  return x < 0 ? -result : result;
}

long long RoundToInteger(Extended x) { return std::llrint(x); }

void StoredRealBytes(Real r, uint8_t out[6]) {
  for (int i = 0; i < 6; ++i) out[i] = 0;
  const Extended value = r.Value();
  if (value == 0) return;
  int exponent;
  const Extended magnitude = std::frexp(std::fabs(value), &exponent);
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
}
