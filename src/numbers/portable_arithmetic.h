// The extended operations on the portable path: SoftExtended for + - * /
// and sqrt (bit for bit what the x87 format gives), GNU MPFR at 64 bits of
// precision for atan, cos and sin (correctly rounded to nearest), and exact
// integer rounding for the course distance.
#pragma once
#include <cstdint>

#include "numbers/soft_extended.h"
#include "numbers/stored_real.h"

struct PortableArithmetic {
  using E = SoftExtended;
  // The course distance is the square root of a whole number; this path
  // stores it correctly rounded from the integer (StoredSquareRoot).
  static constexpr bool ExactCourseDistance = true;
  static E Constant(uint64_t significand, int exponent) {
    return E::FromParts(significand, exponent);
  }
  static E FromInteger(long long v) { return E::FromInteger(v); }
  static E FromDouble(double v) { return E::FromDouble(v); }
  static E FromReal(Real r) { return E::FromDouble(r.AsDouble()); }
  static Real Store(const E& x) { return Real::FromStoredValue(x.ToStoredValue()); }
  static double ToDouble(const E& x) { return x.ToDouble(); }
  static long long Rint(const E& x) { return x.RoundToInteger(); }
  static E Fabs(const E& x) { return x.Abs(); }
  static E Sqrt(const E& x) { return x.Sqrt(); }
  static E Atan(const E& x);
  static E Cos(const E& x);
  static E Sin(const E& x);
  // sqrt(squares) for a whole number squares (0 to 2^62) stored: its 40-bit
  // significand rounded by the first dropped bit of the exact root.
  static Real StoredSquareRoot(long long squares);
};
