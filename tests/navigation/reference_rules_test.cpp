// The jump rules as written (tests/support/reference) against the worked
// cases of the rules themselves, so that the reference the program is
// measured by is itself checked.
#include <gtest/gtest.h>

#include "support/reference/rules_as_written.h"

namespace {

TEST(ReferenceRules, DirectJumpLandingsOfTheWorkedWaypoints) {
  const struct {
    const char* what;
    reference::Point waypoint, landing;  // from the location (1000, 1000)
  } cases[] = {
      {"22 LY along +X: n = 22, 350 LY", {1022, 1000}, {1350, 1000}},
      {"21 LY along +X: no jump", {1021, 1000}, {1000, 1000}},
      {"(160, 0): a jump", {1160, 1000}, {1350, 1000}},
      {"(161, 0): no jump", {1161, 1000}, {1000, 1000}},
      {"(0, 140): a jump", {1000, 1140}, {1000, 1350}},
      {"(0, 141): no jump", {1000, 1141}, {1000, 1000}},
      {"(0, -140): 350 LY along -Y", {1000, 860}, {1000, 650}},
  };
  for (const auto& c : cases) {
    const reference::Point got = reference::DirectJumpLanding({1000, 1000}, c.waypoint);
    EXPECT_EQ(got.X, c.landing.X) << c.what;
    EXPECT_EQ(got.Y, c.landing.Y) << c.what;
  }
}

TEST(ReferenceRules, LandingDoubtAtTheHalves) {
  EXPECT_TRUE(reference::LandingInDoubt(37.5L)) << "37.5 rounds up to the even 38";
  EXPECT_FALSE(reference::LandingInDoubt(12.5L)) << "12.5 rounds down to the even 12";
  EXPECT_TRUE(reference::LandingInDoubt(37.5L + 5e-8L)) << "less than 1e-7 above a half";
  EXPECT_FALSE(reference::LandingInDoubt(37.5L + 2e-7L));
  EXPECT_FALSE(reference::LandingInDoubt(37.5L - 1e-10L)) << "just below a half";
}

TEST(ReferenceRules, TheSecondRouteRoundsTheUnstoredProducts) {
  // The waypoint offset (45, 51): the stored landing value 262.5 goes to the
  // even 262, the unstored product just above it to 263.
  EXPECT_EQ(reference::LandingOf({0, 0}, {45, 51}).Y, 262);
  EXPECT_EQ(reference::UnstoredLandingOf({0, 0}, {45, 51}).Y, 263);
}

}  // namespace
