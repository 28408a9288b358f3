// F6: every exact double jump near the geometric one, with the planets
// reachable from each intermediate point.
#pragma once
#include <cstdint>

#include "search/reverse_check.h"

struct IntermediateRecord {
  int16_t PointX = 0, PointY = 0;
  int16_t ApproachX = 0, ApproachY = 0;
  int16_t Targets[ReachableListSize + 1] = {};  // entries 1..15
};

inline constexpr int IntermediateListSize = 48;

void EnhancedDoubleJump();
