// The stored 6-byte real: 40-bit significand (the leading 1 implied), an
// exponent byte E of 1..255 for 2^(E-129) x 1.f, and E = 0 for the value 0.
//
// Storing a value x rounds it:
// - its significand to 40 bits by the first dropped bit alone (ties away
//   from zero);
// - a nonzero x whose rounded magnitude is below 2^-128 (below the range)
//   becomes 0 (the format has no signed zero);
// - an x whose rounded magnitude reaches 2^127 (above the range), and an
//   infinite x, become an infinity of x's sign: the format has no such value,
//   so StoredRealBytes refuses it, but it compares and prints as infinite;
// - a NaN becomes 0.
// Every construction and assignment of a Real rounds, so an unrounded Real
// cannot exist. Every stored real is held exactly as a double (40 bits fit in
// 53, and the range lies inside double's), so a Real means the same value on
// every platform.
#pragma once
#include <cstdint>

class Real {
 public:
  Real() = default;
  // Stores x (rounds as above).
  Real(long double x);
  Real& operator=(long double x) { return *this = Real(x); }
  // The held value; exact in double and in every long double.
  operator long double() const { return value_; }
  long double Value() const { return value_; }
  double AsDouble() const { return value_; }
  // The Real holding `value`, which must already be a stored real (40-bit
  // significand, in range, or infinite); used where the rounding was done in
  // integers.
  static Real FromStoredValue(double value) {
    Real r;
    r.value_ = value;
    return r;
  }

 private:
  double value_ = 0;
};

// The value a 6-byte real holds after storing x (rounds as above).
long double RoundToStoredReal(long double x);

// Nearest integer, ties to even (37.5 -> 38, 12.5 -> 12); exact for every
// stored real on every platform.
long long RoundToInteger(long double x);

// The 6 bytes of a stored real in its file layout (exponent byte first, then
// the significand from its lowest byte, sign in the top bit of the last).
// False, and six zero bytes, for an infinite Real, which has no 6-byte form.
bool StoredRealBytes(Real r, uint8_t out[6]);
