/*
 * Computes jumps, landings and waypoint searches directly from their rules, as a reference to
 * compare results with. JumpWith scales a waypoint offset to a jump of about 350, and Search tries
 * candidates until one lands exactly on the wanted offset. Each search comes in two forms, one
 * reading landings from a table built once and one computing each landing anew.
 */
#include "support/reference/rules_as_written.h"

#include <cmath>
#include <cstdlib>

#include "navigation/navigation.h"

namespace reference {

namespace {

constexpr long double Epsilon = 1.000000000000000000178e-7L;  // 1e-7 as the rules hold it
constexpr int LargestCandidate = 140;
constexpr int ShortestSquare = 440;
constexpr int AxisJump = 350, AxisWaypoint = 21;

// What the examination of one candidate needs of its landing.
struct Examined {
  long long X = 0, Y = 0;
  bool Doubt = false;
};

Examined Examine(int a, int b) {
  const Jump jump = JumpWith(a, b);
  return {Round(jump.Lx), Round(jump.Ly), LandingInDoubt(jump.Lx) || LandingInDoubt(jump.Ly)};
}

// The first call computes all 140 × 140 landings and later calls only look them up. The table is
// kept until the program ends; row and column 0 are never filled, so a and b must lie in 1 to 140.
Examined ExamineOnce(int a, int b) {
  static const auto* table = [] {
    auto* t = new Examined[LargestCandidate + 1][LargestCandidate + 1];
    for (int ta = 1; ta <= LargestCandidate; ++ta)
      for (int tb = 1; tb <= LargestCandidate; ++tb) t[ta][tb] = Examine(ta, tb);
    return t;
  }();
  return table[a][b];
}

template <Examined (*examine)(int, int)>
WaypointSearch Search(int offsetX, int offsetY) {
  WaypointSearch s;
  // With one offset zero, only a distance of exactly 350 has a waypoint, 21 along the same axis:
  // (0,350) gives (0,21). Anything else on an axis is not found.
  if (offsetX == 0 || offsetY == 0) {
    if (offsetX == 0 && offsetY == AxisJump) {
      s = {true, 0, AxisWaypoint};
    } else if (offsetY == 0 && offsetX == AxisJump) {
      s = {true, AxisWaypoint, 0};
    }
    return s;
  }
  // A rises in the outer loop and B in the inner one, and the first match wins, so this order
  // decides which waypoint is returned. Offset (159,318) is first met at A = 10, B = 20.
  for (s.A = 1;; ++s.A) {
    s.B = 0;
    // B normally stops at offsetY, but the skip over short candidates can carry it past: with A =
    // 1 and offsetY = 5 it goes to 21, which is examined once before the loop ends.
    while (s.B < LargestCandidate && s.B < offsetY) {
      ++s.B;
      while (s.A * s.A + s.B * s.B < ShortestSquare) ++s.B;
      const Examined landing = examine(s.A, s.B);
      if (landing.Y == offsetY && landing.X == offsetX && !landing.Doubt) {
        s.Found = true;
        return s;
      }
    }
    // After a failed search A is 140 and B is a leftover, so both mean something only when Found
    // is true.
    if (s.A == LargestCandidate) return s;
  }
}

template <Examined (*examine)(int, int)>
ExactWaypoint Find(int16_t offsetX, int16_t offsetY, int16_t originX, int16_t originY,
                   int16_t signX, int16_t signY) {
  // The point is computed even when nothing was found; callers must look at the found flag first.
  const WaypointSearch s = Search<examine>(offsetX, offsetY);
  return {static_cast<int16_t>(originX + signX * s.A),
          static_cast<int16_t>(originY + signY * s.B), s.Found};
}

// Zero counts as positive, which does no harm because the size it multiplies is then zero too.
int Sign(int d) { return d < 0 ? -1 : 1; }

}  // namespace

long long Round(long double x) { return std::llrintl(x); }  // the default mode: ties to even

// The length is rounded before it divides 350, so the jump is seldom exactly 350 long. a and b
// must not both be zero, as N is the divisor.
Jump JumpWith(int a, int b) {
  Jump jump;
  jump.N = Round(std::sqrt(static_cast<long double>(a * a + b * b)));
  jump.K = static_cast<long double>(350) / static_cast<long double>(jump.N);
  jump.Lx = jump.K.Value() * a;
  jump.Ly = jump.K.Value() * b;
  return jump;
}

// True only for a landing at about a half that was rounded up: 3.5 becomes 4 and leaves 0, while
// 2.5 becomes 2 and leaves 1.
bool LandingInDoubt(long double landing) {
  return std::fabs(landing + 0.5L - static_cast<long double>(Round(landing))) < Epsilon;
}

Point LandingOf(Point from, Point waypoint) {
  const int dx = waypoint.X - from.X, dy = waypoint.Y - from.Y;
  const Jump jump = JumpWith(std::abs(dx), std::abs(dy));
  return {from.X + Sign(dx) * static_cast<int>(Round(jump.Lx)),
          from.Y + Sign(dy) * static_cast<int>(Round(jump.Ly))};
}

// Outside the limits k stays 0 and the landing is the location itself; a distance of exactly 21 is
// already outside. The location is added before rounding, so a tie can fall differently than in
// LandingOf.
Point DirectJumpLanding(Point location, Point waypoint) {
  const long long dx = waypoint.X - location.X, dy = waypoint.Y - location.Y;
  const long double r = std::sqrt(static_cast<long double>(dx * dx + dy * dy));
  Real k = 0.0L;
  if (std::llabs(dy) < 141 && std::llabs(dx) < 161 && r > 21)
    k = static_cast<long double>(350) / static_cast<long double>(Round(r));
  return {static_cast<int>(Round(k.Value() * dx + location.X)),
          static_cast<int>(Round(k.Value() * dy + location.Y))};
}

// Rounds the signed product directly, without passing through Lx and Ly as LandingOf does.
Point UnstoredLandingOf(Point from, Point waypoint) {
  const int dx = waypoint.X - from.X, dy = waypoint.Y - from.Y;
  const Jump jump = JumpWith(std::abs(dx), std::abs(dy));
  return {from.X + static_cast<int>(Round(jump.K.Value() * dx)),
          from.Y + static_cast<int>(Round(jump.K.Value() * dy))};
}

WaypointSearch SearchWaypoint(int offsetX, int offsetY) {
  return Search<ExamineOnce>(offsetX, offsetY);
}
WaypointSearch SearchWaypointEveryLandingAnew(int offsetX, int offsetY) {
  return Search<Examine>(offsetX, offsetY);
}

ExactWaypoint FindWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX, int16_t originY,
                  int16_t signX, int16_t signY) {
  return Find<ExamineOnce>(offsetX, offsetY, originX, originY, signX, signY);
}
ExactWaypoint FindWaypointEveryLandingAnew(int16_t offsetX, int16_t offsetY, int16_t originX,
                                  int16_t originY, int16_t signX, int16_t signY) {
  return Find<Examine>(offsetX, offsetY, originX, originY, signX, signY);
}

Real DistanceOf(int offsetX, int offsetY) {
  const long double x = offsetX, y = offsetY;
  // Handled apart because y / x would divide by zero. Otherwise x / cos(atan(y / x)) is the
  // hypotenuse: 3 and 4 give 5.
  if (offsetX == 0) return Real(y);
  return Real(x * (1.0L / std::cos(std::atan(y / x))));
}

std::vector<ReachablePlanet> ReachablePlanets(int16_t x0, int16_t y0,
                                              const std::vector<Point>& planets) {
  std::vector<ReachablePlanet> found;
  // Ids start at 1, so entry 0 of the list is never read.
  for (size_t id = 1; id < planets.size(); ++id) {
    const int16_t dx = static_cast<int16_t>(planets[id].X - x0);
    const int16_t dy = static_cast<int16_t>(planets[id].Y - y0);
    const int offsetX = std::abs(dx), offsetY = std::abs(dy);
    const Real distance = DistanceOf(offsetX, offsetY);
    // Both bounds are exclusive, and this cheap test spares the search for planets too near or too
    // far.
    if (!(distance > 342 && distance < 358)) continue;
    const WaypointSearch s = SearchWaypoint(offsetX, offsetY);
    if (!s.Found) continue;
    found.push_back({static_cast<int>(id), static_cast<int16_t>(x0 + Sign(dx) * s.A),
                     static_cast<int16_t>(y0 + Sign(dy) * s.B)});
  }
  return found;
}

}  // namespace reference
