// The exact-landing waypoint search: the worked offsets, and agreement of
// the program's search with the plain candidate loop.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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
  EXPECT_TRUE(RoundsWithoutDoubt(37.5L - 1e-10L));   // just below a half
  // The tolerance 10^-7 lies between the stored reals 12.5 + 6871 and
  // 12.5 + 6872 of their steps 2^-36.
  const long double step = std::ldexp(1.0L, -36);
  EXPECT_FALSE(RoundsWithoutDoubt(12.5L + 6871 * step));
  EXPECT_TRUE(RoundsWithoutDoubt(12.5L + 6872 * step));
}

// Every waypoint offset the search returns lands on its offset under the
// jump model, computed here on its own: the jump factor of the rounded length, each product
// stored, each coordinate rounded.
TEST(FindExactWaypoint, EveryWaypointFoundLandsOnItsOffset) {
  ResetNavigation();
  int hits = 0;
  for (int x = 0; x <= 400; ++x) {
    for (int y = 0; y <= 400; ++y) {
      if (!FindExactWaypoint(x, y, 0, 0, 1, 1)) continue;
      ++hits;
      const int a = Course.WaypointX, b = Course.WaypointY;
      const long double length = std::sqrt(static_cast<long double>(a * a + b * b));
      const Real k = JumpFactor(std::llrint(length));
      const Real landX = k.Value() * a;
      const Real landY = k.Value() * b;
      ASSERT_EQ(std::llrint(landX.Value()), x) << a << "," << b;
      ASSERT_EQ(std::llrint(landY.Value()), y) << a << "," << b;
    }
  }
  EXPECT_GT(hits, 1000);
}

// The reference for the agreement tests: the candidate loop of the plain
// search, run for every offset pair. Examining a candidate depends only on
// the candidate and the wanted offsets, so its landing (C1 to C3, with the
// roundings and the doubt test) is worked out once per candidate here; the
// loop, its order and its tests against the offsets stay those of the plain
// search. Without this the 160 000 pairs would take minutes.
struct ExaminedCandidate {
  // The rounded landing (X, Y) of a candidate that lands without doubt, as
  // one key; NoLanding for a doubtful one.
  int32_t Landing[CandidateLimit + 1][CandidateLimit + 1];
};
constexpr int32_t NoLanding = -1;

int32_t LandingKey(long long x, long long y) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16 |
                              static_cast<uint16_t>(y));
}

const ExaminedCandidate& Examined() {
  static ExaminedCandidate* examined = [] {
    auto* e = new ExaminedCandidate{};
    for (int a = 1; a <= CandidateLimit; ++a)
      for (int b = 1; b <= CandidateLimit; ++b) {
        const CandidateLanding landing = LandingOfCandidate(a, b);
        const bool sure = RoundsWithoutDoubt(landing.Lx) && RoundsWithoutDoubt(landing.Ly);
        // Landings lie between 0 and 400 on each axis, so no key is NoLanding.
        e->Landing[a][b] = sure ? LandingKey(RoundToInteger(landing.Lx), RoundToInteger(landing.Ly))
                                : NoLanding;
      }
    return e;
  }();
  return *examined;
}

bool ReferenceSearch(int16_t offsetX, int16_t offsetY, int16_t originX, int16_t originY,
                     int16_t signX, int16_t signY) {
  const ExaminedCandidate& e = Examined();
  bool found = false;
  int a = 0, b = 0;
  if (offsetX == 0) {
    if (offsetY == 350) {
      found = true;
      b = 21;
    }
  } else if (offsetY == 0) {
    if (offsetX == 350) {
      found = true;
      a = 21;
    }
  } else {
    // Offsets the examination can never meet (a negative one) must not
    // alias NoLanding: with offsetY < 1 no candidate is examined at all.
    const int32_t wanted = LandingKey(offsetX, offsetY);
    found = RunCandidateLoop(
        offsetY, [&](int ca, int cb) { return e.Landing[ca][cb] == wanted; }, a, b);
  }
  Course.WaypointX = static_cast<int16_t>(originX + signX * a);
  Course.WaypointY = static_cast<int16_t>(originY + signY * b);
  return found;
}

// The worked-out examination says what the plain one says, for every
// candidate at its own landing and around it.
TEST(ReferenceSearch, ExaminesEveryCandidateAsThePlainSearchDoes) {
  const ExaminedCandidate& e = Examined();
  for (int a = 1; a <= CandidateLimit; ++a)
    for (int b = 1; b <= CandidateLimit; ++b) {
      if (a * a + b * b < ShortestSquaredLength) continue;
      const CandidateLanding landing = LandingOfCandidate(a, b);
      const long long landX = RoundToInteger(landing.Lx), landY = RoundToInteger(landing.Ly);
      ASSERT_GT(landX, 0);
      ASSERT_GT(landY, 0);
      ASSERT_LT(landX, 400);
      ASSERT_LT(landY, 400);
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const int16_t x = static_cast<int16_t>(landX + dx);
          const int16_t y = static_cast<int16_t>(landY + dy);
          const bool worked = e.Landing[a][b] == LandingKey(x, y);
          ASSERT_EQ(worked, CandidateLandsOn(a, b, x, y)) << a << "," << b;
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
// and every CourseState variable a caller can read afterwards (the waypoint
// it leaves, found or not, and all the others untouched).
void ExpectSameAnswer(Search reference, int16_t x, int16_t y, int16_t originX, int16_t originY,
                      int16_t signX, int16_t signY) {
  Course = BusyCourse();
  const bool expected = reference(x, y, originX, originY, signX, signY);
  const CourseState expectedCourse = Course;
  Course = BusyCourse();
  const bool got = FindExactWaypoint(x, y, originX, originY, signX, signY);
  ASSERT_EQ(got, expected) << "offsets " << x << "," << y;
  ASSERT_EQ(FirstDifference(Course, expectedCourse), "") << "offsets " << x << "," << y;
  CourseState others = Course;
  others.WaypointX = 11111;
  others.WaypointY = 22222;
  ASSERT_EQ(FirstDifference(others, BusyCourse()), "") << "offsets " << x << "," << y;
}

// Every offset pair 0..400 on both axes, with an origin and signs that vary.
TEST(FindExactWaypoint, AgreesWithTheCandidateLoopOnEveryPairUpTo400) {
  ResetNavigation();
  for (int x = 0; x <= 400; ++x)
    for (int y = 0; y <= 400; ++y) {
      const int16_t signX = (x + y) % 2 ? -1 : 1;
      const int16_t signY = (x / 2 + y) % 2 ? -1 : 1;
      ExpectSameAnswer(ReferenceSearch, x, y, -1234, 2345, signX, signY);
    }
}

// Offsets no caller should pass but any int16 pair can: negative ones, large
// ones, the extremes, and mixed with the axis values.
TEST(FindExactWaypoint, AgreesWithTheCandidateLoopBeyond) {
  ResetNavigation();
  std::vector<int16_t> values;
  for (int v = -40; v <= 0; ++v) values.push_back(static_cast<int16_t>(v));
  for (int v = 401; v <= 420; ++v) values.push_back(static_cast<int16_t>(v));
  for (int v : {-32768, -32767, -1000, -350, -140, -139, 139, 140, 141, 350, 383, 384, 385,
                511, 512, 1000, 32766, 32767})
    values.push_back(static_cast<int16_t>(v));
  for (int16_t x : values)
    for (int y = -40; y <= 400; ++y) ExpectSameAnswer(ReferenceSearch, x, y, 100, -100, 1, -1);
  for (int x = -40; x <= 400; ++x)
    for (int16_t y : values) ExpectSameAnswer(ReferenceSearch, x, y, 100, -100, -1, 1);
  // Waypoints computed in 16-bit arithmetic wrap as the plain search's do.
  ExpectSameAnswer(ReferenceSearch, 300, 180, 32767, -32768, 1, -1);
  ExpectSameAnswer(ReferenceSearch, 5, -7, 32767, -32768, 1, 1);
}

// The plain search itself, without the worked-out examination, on a spread
// of pairs: hits, misses, axis cases, negative and large offsets.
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
