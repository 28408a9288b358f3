// atan, cos and sin of the portable path from IEEE binary128 (113-bit
// significand): the platform's quad-precision functions, their result
// rounded once to the 64-bit significand, to nearest, ties to even. The
// quad type is long double where that is binary128 (the web build, aarch64
// Linux), or GCC's __float128 with libquadmath elsewhere.
//
// A quad result can differ from the correctly rounded 64-bit one only where
// the exact value lies within about 2^-49 of a 64-bit step's midpoint; the
// transcendental-set test (tests/transcendentals) shows that this happens
// for none of the inputs the program gives these functions.
#pragma once
#include "numbers/soft_extended.h"

namespace binary128 {

SoftExtended Atan(const SoftExtended& x);
SoftExtended Cos(const SoftExtended& x);
SoftExtended Sin(const SoftExtended& x);

// The quad type's name in messages: "long double" or "__float128".
const char* QuadTypeName();

}  // namespace binary128
