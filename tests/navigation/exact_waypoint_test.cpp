// The exact-landing waypoint search: the worked offsets, and agreement of
// the program's search with the plain candidate loop.
#include <gtest/gtest.h>

#include <cmath>

#include "navigation/exact_waypoint_literal.h"
#include "navigation/navigation.h"
#include "navigation_fixtures.h"

namespace {

struct WaypointCase {
  int16_t offsetX, offsetY;
  bool found;
  int16_t a, b;  // the waypoint offset when found
};

const WaypointCase WorkedCases[] = {
    {350, 0, true, 21, 0},    {0, 350, true, 0, 21},    {300, 180, true, 30, 18},
    {180, 300, true, 18, 30}, {210, 280, true, 15, 20}, {280, 210, true, 20, 15},
    {12, 350, true, 1, 28},   {38, 350, true, 4, 37},   {247, 248, true, 131, 132},
    {0, 349, false, 0, 0},    {351, 0, false, 0, 0},    {0, 0, false, 0, 0},
    {3, 4, false, 0, 0},      {349, 1, false, 0, 0},
};

using Search = bool (*)(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t);

void CheckWorkedCases(Search search) {
  for (const WaypointCase& c : WorkedCases) {
    for (int16_t signX : {1, -1}) {
      for (int16_t signY : {1, -1}) {
        ResetNavigation();
        SCOPED_TRACE(testing::Message() << "(" << c.offsetX << "," << c.offsetY << ") signs "
                                        << signX << "," << signY);
        const bool found = search(c.offsetX, c.offsetY, 1000, 1000, signX, signY);
        EXPECT_EQ(found, c.found);
        if (c.found) {
          EXPECT_EQ(Course.WaypointX, 1000 + signX * c.a);
          EXPECT_EQ(Course.WaypointY, 1000 + signY * c.b);
        }
      }
    }
  }
}

TEST(FindExactWaypoint, WorkedOffsets) { CheckWorkedCases(FindExactWaypoint); }
TEST(FindExactWaypointLiteral, WorkedOffsets) { CheckWorkedCases(FindExactWaypointLiteral); }

TEST(FindExactWaypoint, WaypointsFromAnOriginWithSigns) {
  ResetNavigation();
  ASSERT_TRUE(FindExactWaypoint(350, 0, 1000, 1000, -1, 1));
  EXPECT_EQ(Course.WaypointX, 979);
  EXPECT_EQ(Course.WaypointY, 1000);
  ASSERT_TRUE(FindExactWaypoint(300, 180, 1000, 1000, -1, 1));
  EXPECT_EQ(Course.WaypointX, 970);
  EXPECT_EQ(Course.WaypointY, 1018);
}

// The landing doubt: exact halves that round up to the even neighbour are
// refused, those that round down accepted.
TEST(CandidateExamination, LandingDoubtAtExactHalves) {
  // (1, 28): n = 28, k = 12.5, Lx = 12.5 rounds down to 12: accepted.
  EXPECT_TRUE(CandidateLandsOn(1, 28, 12, 350));
  // (3, 28): Lx = 37.5 rounds up to 38: refused.
  EXPECT_FALSE(CandidateLandsOn(3, 28, 38, 350));
  EXPECT_TRUE(CandidateLandsOn(4, 37, 38, 350));
  EXPECT_FALSE(RoundsWithoutDoubt(37.5L));
  EXPECT_TRUE(RoundsWithoutDoubt(12.5L));
  EXPECT_FALSE(RoundsWithoutDoubt(37.5L + 5e-8L));   // less than the tolerance above a half
  EXPECT_TRUE(RoundsWithoutDoubt(37.5L + 2e-7L));
  EXPECT_TRUE(RoundsWithoutDoubt(37.5L - 1e-12L));   // just below a half
  // The tolerance is held as 1.000000000000000000178e-7.
  const Extended tolerance = 1.000000000000000000178e-7L;
  EXPECT_FALSE(RoundsWithoutDoubt(12.5L + tolerance - std::ldexp(1.0L, -60)));
  EXPECT_TRUE(RoundsWithoutDoubt(12.5L + tolerance + std::ldexp(1.0L, -58)));
}

// Every waypoint offset the search returns lands on its offset under the
// jump model, computed here on its own: factor 350 / n stored, each product
// stored, each coordinate rounded.
TEST(FindExactWaypoint, DISABLED_EveryWaypointFoundLandsOnItsOffset) {
  ResetNavigation();
  int hits = 0;
  for (int x = 0; x <= 400; ++x) {
    for (int y = 0; y <= 400; ++y) {
      if (!FindExactWaypoint(x, y, 0, 0, 1, 1)) continue;
      ++hits;
      const int a = Course.WaypointX, b = Course.WaypointY;
      const Extended length = std::sqrt(static_cast<Extended>(a * a + b * b));
      const Real k = 350.0L / static_cast<Extended>(std::llrint(length));
      const Real landX = k.Value() * a;
      const Real landY = k.Value() * b;
      ASSERT_EQ(std::llrint(landX.Value()), x) << a << "," << b;
      ASSERT_EQ(std::llrint(landY.Value()), y) << a << "," << b;
    }
  }
  EXPECT_GT(hits, 1000);
}

}  // namespace
