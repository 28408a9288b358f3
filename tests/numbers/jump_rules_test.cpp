// The rules of one jump at their edges: the direct jump's limits, the
// factor, the jump count's allowance.
#include <gtest/gtest.h>

#include "numbers/jump_rules.h"

namespace {

// Three conditions meet here: |dx| at most 160, |dy| at most 140, and dx² + dy² above 441, which
// is 21 squared. The full 16-bit offsets at the end have squares summing to about 2^31, hence the
// long long arguments.
TEST(JumpRules, DirectJumpLimitsAtTheirEdges) {
  const struct {
    long long dx, dy;
    bool within;
  } cases[] = {
      {160, 0, true},    {-160, 0, true},   {161, 0, false},  {-161, 5, false},
      {0, 140, true},    {0, -140, true},   {0, 141, false},  {5, -141, false},
      {160, 140, true},  {21, 0, false},    {0, -21, false},  {22, 0, true},
      {15, 15, true},    {14, 15, false},   // 450 and 421 against 441
      {0, 0, false},     {-32768, -32768, false}, {32767, -32768, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithinDirectJumpLimits(c.dx, c.dy), c.within) << c.dx << "," << c.dy;
}

TEST(JumpRules, FactorIsThreeHundredFiftyOverTheRoundedLengthStored) {
  EXPECT_EQ(JumpFactor(40).Value(), 8.75L);
  EXPECT_EQ(JumpFactor(350).Value(), 1.0L);
  // 350 / 3 stored: rounded to 40 bits, above the exact third (ties away).
  EXPECT_EQ(JumpFactor(3).Value(), Real(350.0L / 3).Value());
  EXPECT_EQ(RoundedWaypointLength(2 * 2 + 40 * 40), 40);  // 40.05
  EXPECT_EQ(RoundedWaypointLength(22 * 22 + 1), 22);
  EXPECT_EQ(JumpFactorForOffset(150, 110).Value(), JumpFactor(186).Value());
  // 2 * 32768² = 2^31 no longer fits a signed 32-bit integer; its root, 46340.95, rounds up.
  EXPECT_EQ(RoundedWaypointLength(0x80000000LL), 46341);  // the map's longest offset
}

// About 52.5 LY come off before dividing by 350. So 577.4 gives just under 1.5 and counts 1, while
// 577.6 gives just over and counts 2.
TEST(JumpRules, JumpCountTakesOffTheAllowanceAndRoundsToEven) {
  const struct {
    long double distance;
    long long count;
  } cases[] = {{0, 0},       {227.4L, 0}, {227.6L, 1}, {350, 1},  {577.4L, 1},
               {577.6L, 2},  {1102.4L, 3}, {1102.6L, 3}, {1452.4L, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(JumpCount(Real(c.distance)), c.count) << static_cast<double>(c.distance);
}

TEST(JumpRules, LandingStepsAndDirectLandingsRoundTiesToEven) {
  const Real half = Real(0.5L);
  EXPECT_EQ(LandingStep(half, 1), 0);
  EXPECT_EQ(LandingStep(half, 3), 2);
  EXPECT_EQ(DirectLandingCoordinate(half, 1, 1000), 1000);
  // The sum is rounded, not the step: 1001 + 0.5 = 1001.5 goes to the even 1002, where rounding
  // 0.5 first would leave 1001.
  EXPECT_EQ(DirectLandingCoordinate(half, 1, 1001), 1002);
  EXPECT_EQ(DirectLandingCoordinate(half, -1, 1001), 1000);
}

}  // namespace
