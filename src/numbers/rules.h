// Every rule the answers depend on, written once over an arithmetic A: the
// extended type A::E with its operations (+ - * / and comparisons correctly
// rounded to a 64-bit significand, ties to even) and A's sqrt, atan, cos and
// sin. The program uses the instance of its path (active_rules.cpp); the
// equivalence test runs the x87 and the portable instance side by side.
#pragma once
#include <cstdint>
#include <cstdlib>

#include "numbers/course_rules.h"
#include "numbers/jump_rules.h"
#include "numbers/stored_real.h"

namespace number_rules {

// Extended constants as significand x 2^exponent, so that each is the same
// 64-bit value on every path and platform.
struct ExactConstant {
  uint64_t Significand;
  int Exponent;
};
// 1.000000000000000000178e-7: the landing-doubt tolerance.
inline constexpr ExactConstant LandingTolerance{0xd6bf94d5e57a42bfULL, -87};
// 0.15 rounded to 64 bits: the jump count's allowance.
inline constexpr ExactConstant JumpCountAllowance{0x999999999999999aULL, -66};
// pi / 2 rounded to 64 bits: the course angle straight along Y.
inline constexpr ExactConstant HalfPi{0xc90fdaa22168c235ULL, -63};

template <class A>
struct Rules {
  using E = typename A::E;

  static E Of(Real r) { return A::FromReal(r); }
  static E Int(long long v) { return A::FromInteger(v); }
  static E Const(ExactConstant c) { return A::Constant(c.Significand, c.Exponent); }

  static long long RoundedWaypointLength(long long squaredLength) {
    return A::Rint(A::Sqrt(Int(squaredLength)));
  }
  static Real JumpFactor(long long roundedLength) {
    return A::Store(Int(JumpLength) / Int(roundedLength));
  }
  static Real JumpFactorForOffset(long long a, long long b) {
    return JumpFactor(RoundedWaypointLength(a * a + b * b));
  }
  static long long DirectLandingCoordinate(Real factor, long long delta, long long location) {
    return A::Rint(Of(factor) * Int(delta) + Int(location));
  }
  static long long LandingStep(Real factor, long long offset) {
    return A::Rint(Of(factor) * Int(offset));
  }
  static CandidateLanding LandingOfCandidate(int a, int b) {
    const Real k = JumpFactorForOffset(a, b);
    CandidateLanding landing;
    landing.Ly = A::Store(Of(k) * Int(b));
    landing.Lx = A::Store(Of(k) * Int(a));
    return landing;
  }
  static bool RoundsWithoutDoubt(Real landing) {
    const E rounded = Int(A::Rint(Of(landing)));
    return !(A::Fabs(Of(landing) + A::FromDouble(0.5) - rounded) <
             Const(LandingTolerance));
  }
  static long long JumpCount(Real distance) {
    return A::Rint(Of(distance) / Int(JumpLength) - Const(JumpCountAllowance));
  }

  static Real StoredSlope(int dy, int dx) {
    if (dx == 0) return A::Store(Int(VerticalSlope));
    // Storage rounding is symmetric in the sign, so |dy| / |dx| stored is
    // the stored quotient made positive.
    return A::Store(Int(std::abs(dy)) / Int(std::abs(dx)));
  }
  static Real CourseDistance(int offsetX, int offsetY) {
    if (offsetX == 0) return A::Store(Int(offsetY));
    const E x = Int(offsetX), y = Int(offsetY);
    if constexpr (A::ExactCourseDistance) {
      return A::StoredSquareRoot(static_cast<long long>(offsetX) * offsetX +
                                 static_cast<long long>(offsetY) * offsetY);
    } else {
      // Through the angle, every step in extended; only the product is stored.
      return A::Store(x * (Int(1) / A::Cos(A::Atan(y / x))));
    }
  }
  static ApexOffset DoubleJumpApexOffset(Real distance, int offsetX, int offsetY, int stepX,
                                         int stepY) {
    const E d = Of(distance);
    const E h = d / Int(2);
    // The height is kept in double precision; beyond 700 LY the difference
    // is taken as positive.
    const double height =
        A::ToDouble(A::Sqrt(A::Fabs(Int(JumpLength * JumpLength) - h * h)));
    const Real alpha = A::Store(A::Atan(Int(2) * A::FromDouble(height) / d));
    const Real beta = offsetX != 0 ? A::Store(A::Atan(Int(offsetY) / Int(offsetX)))
                                   : A::Store(Const(HalfPi));
    const E gamma = Int(stepY) * Of(beta) - Of(alpha);
    ApexOffset apex;
    apex.X = static_cast<int16_t>(stepX * A::Rint(Int(JumpLength) * A::Cos(gamma)) + 3);
    apex.Y = static_cast<int16_t>(A::Rint(Int(JumpLength) * A::Sin(gamma)) + 3);
    return apex;
  }
  static SlopeOrder CompareSlopeWithRatio(Real slope, int landingOffsetY, int landingOffsetX) {
    const E ratio = Int(landingOffsetY) / Int(landingOffsetX);
    if (Of(slope) < ratio) return SlopeOrder::Below;
    if (Of(slope) == ratio) return SlopeOrder::Equal;
    return SlopeOrder::Above;
  }
};

}  // namespace number_rules
