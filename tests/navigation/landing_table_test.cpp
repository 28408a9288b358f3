// The exact-landing table compiled into the program is the one the number
// model computes here and now: the build step that made it ran the same
// computation on this platform (on a cross build, on the target).
#include <gtest/gtest.h>

#include <memory>

#include "navigation/landing_table.h"

namespace {

TEST(BuiltInLandingTable, EqualsAFreshComputation) {
  auto fresh = std::make_unique<LandingTable>();
  ComputeLandingTable(*fresh);
  EXPECT_EQ(BuiltInLandingTable.Complete, fresh->Complete);
  int landings = 0, differences = 0;
  for (int x = 0; x < LandingLimit; ++x)
    for (int y = 0; y < LandingLimit; ++y) {
      const uint16_t built = BuiltInLandingTable.FirstCandidate[x][y];
      const uint16_t computed = fresh->FirstCandidate[x][y];
      if (computed != 0) ++landings;
      if (built != computed && ++differences <= 10)
        ADD_FAILURE() << "landing (" << x << "," << y << "): built in " << (built >> 8) << ","
                      << (built & 0xFF) << ", computed " << (computed >> 8) << ","
                      << (computed & 0xFF) << " (0,0: none)";
    }
  EXPECT_EQ(differences, 0);
  // The computation itself found the landings (an empty table on both
  // sides would agree too).
  EXPECT_GT(landings, 3000);
}

}  // namespace
