// One record of the jump-vector table (6 bytes in catsclaw.dat, little-endian):
// a waypoint offset and the exact landing offset a jump with it produces, for
// a course towards larger X and larger Y.
#pragma once
#include <cstdint>

struct JumpVectorRecord {
  uint8_t WaypointOffsetX = 0;
  uint8_t WaypointOffsetY = 0;
  int16_t LandingOffsetX = 0;
  int16_t LandingOffsetY = 0;
};
