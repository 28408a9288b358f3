// The program's two precisions. Expressions are evaluated in Extended (x87
// 80-bit, 64-bit significand, round to nearest even); a Real is the 6-byte
// stored format (40-bit significand, rounded by the first dropped bit, ties
// away from zero; values below its range become 0). Every construction and
// assignment of a Real rounds, so an unrounded Real cannot exist.
#pragma once
#include <cstdint>
#include <limits>

// TEMPORARY (aarch64 cross build): binary128 is let through as well until
// the portable number path takes over on such platforms.
static_assert(std::numeric_limits<long double>::digits == 64 ||
                  std::numeric_limits<long double>::digits == 113,
              "Cat's-Claw needs long double in the x87 80-bit extended format");

using Extended = long double;

// The value a 6-byte real holds after storing x.
Extended RoundToStoredReal(Extended x);

class Real {
 public:
  Real() = default;
  Real(Extended x) : value_(RoundToStoredReal(x)) {}
  Real& operator=(Extended x) {
    value_ = RoundToStoredReal(x);
    return *this;
  }
  // Exact: every stored real is an extended value.
  operator Extended() const { return value_; }
  Extended Value() const { return value_; }

 private:
  Extended value_ = 0;
};

// Nearest integer, ties to even (37.5 -> 38, 12.5 -> 12).
long long RoundToInteger(Extended x);

// The 6 bytes of a stored real in its file layout (exponent byte first, then
// the significand from its lowest byte, sign in the top bit of the last).
void StoredRealBytes(Real r, uint8_t out[6]);
