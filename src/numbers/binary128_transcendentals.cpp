#include "numbers/binary128_transcendentals.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

#if LDBL_MANT_DIG == 113
#include <cmath>
namespace {
using Quad = long double;
Quad QuadAtan(Quad x) { return atanl(x); }
Quad QuadCos(Quad x) { return cosl(x); }
Quad QuadSin(Quad x) { return sinl(x); }
constexpr const char* TypeName = "long double";
}  // namespace
#elif defined(__SIZEOF_FLOAT128__)
#include <quadmath.h>
namespace {
using Quad = __float128;
Quad QuadAtan(Quad x) { return atanq(x); }
Quad QuadCos(Quad x) { return cosq(x); }
Quad QuadSin(Quad x) { return sinq(x); }
constexpr const char* TypeName = "__float128";
}  // namespace
#else
#error "binary128 transcendentals need a binary128 long double or __float128"
#endif

namespace {

static_assert(sizeof(Quad) == 16, "binary128 is 16 bytes");

using U128 = unsigned __int128;

// The binary128 fields: sign, 15-bit biased exponent, 112 stored bits with
// the leading one implied (except for zero and subnormals).
constexpr int StoredBits = 112;
constexpr int Bias = 16383;
constexpr int MaxBiased = 0x7FFF;

U128 Bits(Quad q) {
  U128 bits;
  std::memcpy(&bits, &q, sizeof bits);
  return bits;
}

Quad FromBits(U128 bits) {
  Quad q;
  std::memcpy(&q, &bits, sizeof q);
  return q;
}

// Exact: 64 significant bits fit in 113, and the program's values lie far
// inside the exponent range.
Quad ToQuad(const SoftExtended& x) {
  const U128 sign = static_cast<U128>(x.Negative() ? 1 : 0) << 127;
  switch (x.GetKind()) {
    case SoftExtended::Kind::Zero: return FromBits(0);
    case SoftExtended::Kind::NaN: return FromBits(static_cast<U128>(MaxBiased) << StoredBits |
                                                  static_cast<U128>(1) << (StoredBits - 1));
    case SoftExtended::Kind::Infinite: return FromBits(sign | static_cast<U128>(MaxBiased) << StoredBits);
    case SoftExtended::Kind::Finite: break;
  }
  // Significand() x 2^Exponent() with the top of 64 bits set: the value's
  // exponent is Exponent() + 63.
  const U128 fraction = (static_cast<U128>(x.Significand()) << (StoredBits - 63)) &
                        ((static_cast<U128>(1) << StoredBits) - 1);
  const U128 biased = static_cast<U128>(x.Exponent() + 63 + Bias);
  return FromBits(sign | biased << StoredBits | fraction);
}

int TopBit(U128 m) {
  const uint64_t high = static_cast<uint64_t>(m >> 64);
  if (high != 0) return 127 - __builtin_clzll(high);
  return 63 - __builtin_clzll(static_cast<uint64_t>(m));
}

// The quad value rounded once to a 64-bit significand, ties to even.
SoftExtended FromQuad(Quad q) {
  const U128 bits = Bits(q);
  const bool negative = (bits >> 127) != 0;
  const int biased = static_cast<int>((bits >> StoredBits) & MaxBiased);
  U128 m = bits & ((static_cast<U128>(1) << StoredBits) - 1);
  if (biased == MaxBiased) {
    const SoftExtended zero;
    if (m != 0) return zero / zero;
    return SoftExtended::FromInteger(negative ? -1 : 1) / zero;
  }
  int e = 1 - Bias - StoredBits;  // the exponent of m's lowest bit
  if (biased != 0) {
    m |= static_cast<U128>(1) << StoredBits;
    e = biased - Bias - StoredBits;
  }
  if (m == 0) return SoftExtended();
  const int shift = TopBit(m) - 63;
  if (shift > 0) {
    const U128 dropped = m & ((static_cast<U128>(1) << shift) - 1);
    const U128 half = static_cast<U128>(1) << (shift - 1);
    m >>= shift;
    e += shift;
    if (dropped > half || (dropped == half && (m & 1) != 0)) {
      ++m;
      if (m >> 64) {  // carried into a new top bit
        m >>= 1;
        ++e;
      }
    }
  }
  return SoftExtended::FromParts(static_cast<uint64_t>(m), e, negative);
}

}  // namespace

namespace binary128 {

SoftExtended Atan(const SoftExtended& x) { return FromQuad(QuadAtan(ToQuad(x))); }
SoftExtended Cos(const SoftExtended& x) { return FromQuad(QuadCos(ToQuad(x))); }
SoftExtended Sin(const SoftExtended& x) { return FromQuad(QuadSin(ToQuad(x))); }

const char* QuadTypeName() { return TypeName; }

}  // namespace binary128
