// The extended type of the portable path: a binary floating-point number
// with a 64-bit significand whose + - * / and square root are correctly
// rounded to nearest, ties to even, as the x87 80-bit format computes them.
// Built from integers alone (unsigned __int128), so it gives the same bits on
// every platform (tested against GNU MPFR at 64 bits, and against x87 where
// the machine has it). Its exponent is unbounded: the program's values lie far
// inside the x87 range, whose overflow and denormals it therefore need not
// copy. Zero is unsigned; infinity and NaN arise only from a division by
// zero or the square root of a negative number and propagate.
#pragma once
#include <cstdint>

class SoftExtended {
 public:
  SoftExtended() = default;
  // Exact conversions.
  static SoftExtended FromInteger(long long v);
  static SoftExtended FromDouble(double v);
  // significand x 2^exponent, exactly (a 64-bit significand always fits):
  // normalised so that its top bit is set; 0 for a zero significand.
  static SoftExtended FromParts(uint64_t significand, int exponent, bool negative = false);

  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
  SoftExtended operator-() const;
  friend bool operator<(const SoftExtended& a, const SoftExtended& b);
  friend bool operator==(const SoftExtended& a, const SoftExtended& b);

  SoftExtended Abs() const;
  SoftExtended Sqrt() const;
  // Nearest integer, ties to even; the value must fit in a long long.
  long long RoundToInteger() const;
  // Rounded to double precision, ties to even (53 bits; the program's
  // values stay inside double's normal range).
  double ToDouble() const;
  // Rounded to a stored real by its own rule (numbers/stored_real.h); the
  // result as the double that holds it.
  double ToStoredValue() const;

  enum class Kind : uint8_t { Zero, Finite, Infinite, NaN };
  Kind GetKind() const { return kind_; }
  bool Negative() const { return negative_; }
  // Finite values: Significand() x 2^Exponent(), the significand's top bit set.
  uint64_t Significand() const { return significand_; }
  int Exponent() const { return exponent_; }

 private:
  Kind kind_ = Kind::Zero;
  bool negative_ = false;
  uint64_t significand_ = 0;
  int exponent_ = 0;
};
