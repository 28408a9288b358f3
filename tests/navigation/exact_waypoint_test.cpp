// The exact-landing waypoint search: the worked offsets, and agreement of
// the program's search with the search written from the rules
// (support/reference) and with its own plain candidate loop.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "navigation/exact_waypoint_literal.h"
#include "navigation/navigation.h"
#include "support/navigation_fixtures.h"
#include "support/reference/rules_as_written.h"
#include "support/course.h"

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

using Search = ExactWaypoint (*)(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t);

void CheckWorkedCases(Search search) {
  for (const WaypointCase& c : WorkedCases) {
    for (int16_t signX : {1, -1}) {
      for (int16_t signY : {1, -1}) {
        ResetNavigation();
        SCOPED_TRACE(testing::Message() << "(" << c.offsetX << "," << c.offsetY << ") signs "
                                        << signX << "," << signY);
        const ExactWaypoint w = search(c.offsetX, c.offsetY, 1000, 1000, signX, signY);
        EXPECT_EQ(w.Found, c.found);
        if (c.found) {
          EXPECT_EQ(w.X, 1000 + signX * c.a);
          EXPECT_EQ(w.Y, 1000 + signY * c.b);
        }
      }
    }
  }
}

TEST(FindExactWaypoint, WorkedOffsets) { CheckWorkedCases(FindExactWaypoint); }
TEST(FindExactWaypointLiteral, WorkedOffsets) { CheckWorkedCases(FindExactWaypointLiteral); }
TEST(ReferenceWaypointSearch, WorkedOffsets) {
  CheckWorkedCases(reference::FindWaypoint);
  CheckWorkedCases(reference::FindWaypointEveryLandingAnew);
}

TEST(FindExactWaypoint, WaypointsFromAnOriginWithSigns) {
  ResetNavigation();
  ExactWaypoint w = FindExactWaypoint(350, 0, 1000, 1000, -1, 1);
  ASSERT_TRUE(w.Found);
  EXPECT_EQ(w.X, 979);
  EXPECT_EQ(w.Y, 1000);
  w = FindExactWaypoint(300, 180, 1000, 1000, -1, 1);
  ASSERT_TRUE(w.Found);
  EXPECT_EQ(w.X, 970);
  EXPECT_EQ(w.Y, 1018);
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
  EXPECT_TRUE(RoundsWithoutDoubt(37.5L - 1e-10L));   // just below a half
  // The tolerance 10^-7 lies between the stored reals 12.5 + 6871 and
  // 12.5 + 6872 of their steps 2^-36.
  const long double step = std::ldexp(1.0L, -36);
  EXPECT_FALSE(RoundsWithoutDoubt(12.5L + 6871 * step));
  EXPECT_TRUE(RoundsWithoutDoubt(12.5L + 6872 * step));
}

// Every waypoint offset the search returns lands on its offset under the
// jump model as the reference works it out.
TEST(FindExactWaypoint, EveryWaypointFoundLandsOnItsOffset) {
  ResetNavigation();
  int hits = 0;
  for (int x = 0; x <= 400; ++x) {
    for (int y = 0; y <= 400; ++y) {
      const ExactWaypoint w = FindExactWaypoint(x, y, 0, 0, 1, 1);
      if (!w.Found) continue;
      ++hits;
      const reference::Point landing = reference::LandingOf({0, 0}, {w.X, w.Y});
      ASSERT_EQ(landing.X, x) << w.X << "," << w.Y;
      ASSERT_EQ(landing.Y, y) << w.X << "," << w.Y;
    }
  }
  EXPECT_GT(hits, 1000);
}

// The reference search works each candidate's landing out once per run;
// it answers as the search that works every landing out anew at each call,
// at the landing of a spread of candidates and around it.
TEST(ReferenceWaypointSearch, WorkingLandingsOutOnceChangesNoAnswer) {
  uint32_t seed = 4242;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < 200; ++i) {
    const int a = 1 + next(CandidateLimit), b = 1 + next(CandidateLimit);
    if (a * a + b * b < ShortestSquaredLength) continue;
    const reference::Jump jump = reference::JumpWith(a, b);
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int x = static_cast<int>(reference::Round(jump.Lx)) + dx;
        const int y = static_cast<int>(reference::Round(jump.Ly)) + dy;
        const reference::WaypointSearch once = reference::SearchWaypoint(x, y);
        const reference::WaypointSearch anew = reference::SearchWaypointEveryLandingAnew(x, y);
        ASSERT_EQ(once.Found, anew.Found) << x << "," << y;
        ASSERT_EQ(once.A, anew.A) << x << "," << y;
        ASSERT_EQ(once.B, anew.B) << x << "," << y;
      }
  }
}

// A course with every variable set to a value of its own, so that a search
// that touched anything besides the waypoint would show.
CourseState BusyCourse() {
  CourseState c;
  c.LocationX = 101, c.LocationY = 102, c.DestinationX = 103, c.DestinationY = 104;
  c.OffsetX = 105, c.OffsetY = 106, c.NegativeX = true, c.NegativeY = false;
  c.StepX = -1, c.StepY = 1, c.Slope = 0.75L, c.Distance = 123.4L;
  c.JumpPointX = 107, c.JumpPointY = 108, c.WaypointX = 11111, c.WaypointY = 22222;
  c.ChosenVector = {9, 8, 7, 6};
  c.JumpCount = 2, c.ApexX = 109, c.ApexY = 110;
  return c;
}

// The first CourseState variable in which a and b differ, or "".
std::string FirstDifference(const CourseState& a, const CourseState& b) {
  const struct {
    const char* name;
    bool same;
  } fields[] = {
      {"LocationX", a.LocationX == b.LocationX},
      {"LocationY", a.LocationY == b.LocationY},
      {"DestinationX", a.DestinationX == b.DestinationX},
      {"DestinationY", a.DestinationY == b.DestinationY},
      {"OffsetX", a.OffsetX == b.OffsetX},
      {"OffsetY", a.OffsetY == b.OffsetY},
      {"NegativeX", a.NegativeX == b.NegativeX},
      {"NegativeY", a.NegativeY == b.NegativeY},
      {"StepX", a.StepX == b.StepX},
      {"StepY", a.StepY == b.StepY},
      {"Slope", a.Slope.Value() == b.Slope.Value()},
      {"Distance", a.Distance.Value() == b.Distance.Value()},
      {"JumpPointX", a.JumpPointX == b.JumpPointX},
      {"JumpPointY", a.JumpPointY == b.JumpPointY},
      {"WaypointX", a.WaypointX == b.WaypointX},
      {"WaypointY", a.WaypointY == b.WaypointY},
      {"ChosenVector", a.ChosenVector.WaypointOffsetX == b.ChosenVector.WaypointOffsetX &&
                           a.ChosenVector.WaypointOffsetY == b.ChosenVector.WaypointOffsetY &&
                           a.ChosenVector.LandingOffsetX == b.ChosenVector.LandingOffsetX &&
                           a.ChosenVector.LandingOffsetY == b.ChosenVector.LandingOffsetY},
      {"JumpCount", a.JumpCount == b.JumpCount},
      {"ApexX", a.ApexX == b.ApexX},
      {"ApexY", a.ApexY == b.ApexY},
  };
  for (const auto& f : fields)
    if (!f.same) return f.name;
  return "";
}

// Compares the program's search with a reference for one pair: the result
// and the waypoint it gives, found or not; the course is left untouched.
void ExpectSameAnswer(Search reference, int16_t x, int16_t y, int16_t originX, int16_t originY,
                      int16_t signX, int16_t signY) {
  Course = BusyCourse();
  const ExactWaypoint expected = reference(x, y, originX, originY, signX, signY);
  const ExactWaypoint got = FindExactWaypoint(x, y, originX, originY, signX, signY);
  ASSERT_EQ(got.Found, expected.Found) << "offsets " << x << "," << y;
  ASSERT_EQ(got.X, expected.X) << "offsets " << x << "," << y;
  ASSERT_EQ(got.Y, expected.Y) << "offsets " << x << "," << y;
  ASSERT_EQ(FirstDifference(Course, BusyCourse()), "") << "offsets " << x << "," << y;
}

// Every offset pair 0..400 on both axes, with an origin and signs that vary.
TEST(FindExactWaypoint, AgreesWithTheReferenceOnEveryPairUpTo400) {
  ResetNavigation();
  for (int x = 0; x <= 400; ++x)
    for (int y = 0; y <= 400; ++y) {
      const int16_t signX = (x + y) % 2 ? -1 : 1;
      const int16_t signY = (x / 2 + y) % 2 ? -1 : 1;
      ExpectSameAnswer(reference::FindWaypoint, x, y, -1234, 2345, signX, signY);
    }
}

// Offsets no caller should pass but any int16 pair can: negative ones, large
// ones, the extremes, and mixed with the axis values.
TEST(FindExactWaypoint, AgreesWithTheReferenceBeyond) {
  ResetNavigation();
  std::vector<int16_t> values;
  for (int v = -40; v <= 0; ++v) values.push_back(static_cast<int16_t>(v));
  for (int v = 401; v <= 420; ++v) values.push_back(static_cast<int16_t>(v));
  for (int v : {-32768, -32767, -1000, -350, -140, -139, 139, 140, 141, 350, 383, 384, 385,
                511, 512, 1000, 32766, 32767})
    values.push_back(static_cast<int16_t>(v));
  for (int16_t x : values)
    for (int y = -40; y <= 400; ++y) ExpectSameAnswer(reference::FindWaypoint, x, y, 100, -100, 1, -1);
  for (int x = -40; x <= 400; ++x)
    for (int16_t y : values) ExpectSameAnswer(reference::FindWaypoint, x, y, 100, -100, -1, 1);
  // Waypoints computed in 16-bit arithmetic wrap as the reference's do.
  ExpectSameAnswer(reference::FindWaypoint, 300, 180, 32767, -32768, 1, -1);
  ExpectSameAnswer(reference::FindWaypoint, 5, -7, 32767, -32768, 1, 1);
}

// The program's own plain candidate loop (the form its table is made by) on a
// spread of pairs: hits, misses, axis cases, negative and large offsets.
TEST(FindExactWaypoint, AgreesWithThePlainSearchOnASpreadOfPairs) {
  ResetNavigation();
  for (const WaypointCase& c : WorkedCases)
    ExpectSameAnswer(FindExactWaypointLiteral, c.offsetX, c.offsetY, 1000, 1000, -1, 1);
  uint32_t seed = 12345;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  for (int i = 0; i < 150; ++i) {
    // Pairs near the landing ring, where most hits are.
    const int x = next(360), y = next(360);
    ExpectSameAnswer(FindExactWaypointLiteral, x, y, 500, 700, 1, 1);
    // And hits for certain: the landing of a random candidate.
    const int a = 1 + next(140), b = 1 + next(140);
    const CandidateLanding landing = LandingOfCandidate(a, b);
    ExpectSameAnswer(FindExactWaypointLiteral, static_cast<int16_t>(RoundToInteger(landing.Lx)),
                     static_cast<int16_t>(RoundToInteger(landing.Ly)), -700, 300, -1, -1);
  }
  for (auto [x, y] : std::initializer_list<std::pair<int16_t, int16_t>>{
           {-5, 10}, {10, -5}, {-300, -180}, {500, 500}, {32767, 32767}, {-32768, 1},
           {0, -350}, {-350, 0}, {1, 1}, {20, 400}})
    ExpectSameAnswer(FindExactWaypointLiteral, x, y, 0, 0, 1, 1);
}

}  // namespace
