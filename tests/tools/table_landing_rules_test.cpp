// Every waypoint of our own jump-vector table, which the main route sets,
// lands by both landing rules: the exact-landing model of the search (F2,
// F5, F6: stored products, the landing offset rounded) and the direct jump
// (F3: the absolute landing coordinate rounded, waypoints of 21 LY or less
// refused), in all four directions and from starts of both parities.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "lib/jump_table.h"
#include "numbers/jump_rules.h"
#include "tools/direct_jump.h"

namespace {

std::string Pair(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

TEST(TableLandingRules, EveryRouteWaypointLandsByBothRules) {
  const std::vector<JumpVectorRecord> table = BuildJumpTable();
  ASSERT_GT(table.size(), 100u);
  const int16_t starts[][2] = {{1000, 1000}, {1001, 1001}, {1000, 1001}, {1001, 1000},
                               {-7, 3},      {2999, 2998}, {0, 0}};
  int checked = 0;
  for (size_t r = 1; r < table.size(); ++r) {
    const JumpVectorRecord& v = table[r];
    const int a = v.WaypointOffsetX, b = v.WaypointOffsetY;
    SCOPED_TRACE("record " + std::to_string(r + 1) + ": waypoint offset " + Pair(a, b) +
                 ", landing offset " + Pair(v.LandingOffsetX, v.LandingOffsetY));
    // The search's model: both stored products round to the landing offset
    // without doubt.
    const CandidateLanding model = LandingOfCandidate(a, b);
    EXPECT_TRUE(RoundsWithoutDoubt(model.Lx) && RoundsWithoutDoubt(model.Ly));
    EXPECT_EQ(RoundToInteger(model.Lx), v.LandingOffsetX);
    EXPECT_EQ(RoundToInteger(model.Ly), v.LandingOffsetY);
    // The direct jump: accepted, and landing on the same point.
    for (int sx : {1, -1}) {
      for (int sy : {1, -1}) {
        const auto dx = static_cast<int16_t>(sx * a), dy = static_cast<int16_t>(sy * b);
        const Real k = DirectJumpFactor(dx, dy);
        ASSERT_NE(k.Value(), 0) << "F3 refuses the waypoint " << Pair(dx, dy);
        for (const auto& s : starts) {
          EXPECT_EQ(DirectJumpLanding(k, dx, s[0]), s[0] + sx * v.LandingOffsetX)
              << "from " << Pair(s[0], s[1]) << " towards " << Pair(sx, sy);
          EXPECT_EQ(DirectJumpLanding(k, dy, s[1]), s[1] + sy * v.LandingOffsetY)
              << "from " << Pair(s[0], s[1]) << " towards " << Pair(sx, sy);
          ++checked;
        }
      }
    }
  }
  EXPECT_EQ(checked, static_cast<int>(table.size() - 1) * 4 * 7);
}

}  // namespace
