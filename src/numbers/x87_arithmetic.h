// The extended operations on the x87 path: long double in the x87 80-bit
// format (64-bit significand, round to nearest even), the C library's atan,
// cos and sin. Only compiled where long double has that format.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/stored_real.h"

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the x87 path needs long double in the x87 80-bit extended format");

struct X87Arithmetic {
  using E = long double;
  static constexpr bool ExactCourseDistance = false;
  // significand x 2^exponent, exact for a 64-bit significand.
  static E Constant(uint64_t significand, int exponent) {
    return std::ldexp(static_cast<E>(significand), exponent);
  }
  static E FromInteger(long long v) { return static_cast<E>(v); }
  static E FromDouble(double v) { return v; }
  static E FromReal(Real r) { return r.Value(); }
  static Real Store(E x) { return Real(x); }
  static double ToDouble(E x) { return static_cast<double>(x); }
  static long long Rint(E x) { return RoundToInteger(x); }
  static E Fabs(E x) { return std::fabs(x); }
  static E Sqrt(E x) { return std::sqrt(x); }
  static E Atan(E x) { return std::atan(x); }
  static E Cos(E x) { return std::cos(x); }
  static E Sin(E x) { return std::sin(x); }
};
