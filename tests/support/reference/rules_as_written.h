// Reference versions of the jump rules, written plainly from the rules as
// they read (the jump model, the exact-landing search, the distance and the
// reachability scan), not from the program's code. Tests and benchmarks
// measure the program against them; a rule misread in the program then
// shows up as a difference instead of being copied into its check.
// Only the storage of reals (Real, the number model) is shared.
#pragma once
#include <cstdint>
#include <vector>

#include "navigation/navigation.h"
#include "numbers/stored_real.h"

namespace reference {

struct Point {
  int X = 0, Y = 0;
};

// A jump with the waypoint offset (a, b): n the length rounded to an
// integer, k = 350 / n stored as a real, Lx = k a and Ly = k b each stored.
struct Jump {
  long long N = 0;
  Real K, Lx, Ly;
};
Jump JumpWith(int a, int b);

// Nearest integer, ties to even.
long long Round(long double x);

// Whether a stored landing value lies at, or less than 1e-7 above, the
// half-way point below the integer it rounds to.
bool LandingInDoubt(long double landing);

// Where a jump from `from` towards `waypoint` lands: the jump with the
// absolute waypoint offset, each landing value rounded, with the signs of
// the waypoint offset.
Point LandingOf(Point from, Point waypoint);

// The direct jump's landing (F3): the waypoint gives a jump when |dy| < 141,
// |dx| < 161 and its length r > 21; then k = 350 / (r rounded) stored, else
// k = 0; each landing coordinate is k x d + location rounded (ties to even)
// as an absolute coordinate.
Point DirectJumpLanding(Point location, Point waypoint);

// The landing the enhanced double-jump search gives its second route: n and
// the stored k as above, but each product k x offset (signed) formed at
// extended precision and rounded directly, without being stored first.
Point UnstoredLandingOf(Point from, Point waypoint);

// The exact-landing search for the offsets (both 0 or more): the axis cases
// (350 straight along an axis, by the waypoint offset 21), otherwise the
// candidates a = 1..140 outer and b inner, b rising while b < 140 and
// b < offsetY, short offsets (a² + b² < 440) skipped; the first candidate
// whose landing rounds to the offsets without doubt wins. A and B are left
// as the search leaves them: the winner, (0, 0) after an axis case, or
// a = 140 and the last b after a miss.
struct WaypointSearch {
  bool Found = false;
  int A = 0, B = 0;
};
WaypointSearch SearchWaypoint(int offsetX, int offsetY);
// The same search working out every candidate's landing anew at each call,
// as a plain reading of the rules does (the benchmarks' baseline);
// SearchWaypoint works each out once per run, which gives the same answers.
WaypointSearch SearchWaypointEveryLandingAnew(int offsetX, int offsetY);

// The search with the program's contract (FindExactWaypoint): the waypoint
// is origin + sign x (A, B), 16-bit.
ExactWaypoint FindWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX, int16_t originY,
                           int16_t signX, int16_t signY);
ExactWaypoint FindWaypointEveryLandingAnew(int16_t offsetX, int16_t offsetY, int16_t originX,
                                           int16_t originY, int16_t signX, int16_t signY);

// The distance of the offsets: x (1 / cos(arctan(y / x))) at extended
// precision, stored; y when x is 0.
Real DistanceOf(int offsetX, int offsetY);

// The reachability scan from (x0, y0): every planet (ids 1.. in `planets`,
// entry 0 unused) whose distance lies strictly between 342 and 358 and for
// whose offsets the search finds a waypoint, in rising id, with the waypoint
// (origin + sign x offset; a zero difference counts as positive).
struct ReachablePlanet {
  int Id = 0;
  int16_t WaypointX = 0, WaypointY = 0;
};
std::vector<ReachablePlanet> ReachablePlanets(int16_t x0, int16_t y0,
                                              const std::vector<Point>& planets);

}  // namespace reference
