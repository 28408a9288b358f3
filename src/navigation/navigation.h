// The navigation core: the course variables and the geometry of jumps. The
// one course of the program belongs to the shell, which hands it to every
// calculation that measures or places on it; navigation holds no course of
// its own.
#pragma once
#include <bit>
#include <cstdint>
#include <string>

#include "numbers/jump_vector_record.h"
#include "numbers/stored_real.h"

struct CourseState {
  int16_t LocationX = 0, LocationY = 0;
  int16_t DestinationX = 0, DestinationY = 0;
  // The magnitudes of 16-bit differences: 0..32768, so wider than 16 bits.
  int32_t OffsetX = 0, OffsetY = 0;
  bool NegativeX = false, NegativeY = false;
  int16_t StepX = 0, StepY = 0;
  Real Slope;
  Real Distance;
  int16_t JumpPointX = 0, JumpPointY = 0;
  int16_t WaypointX = 0, WaypointY = 0;
  JumpVectorRecord ChosenVector;
  int16_t JumpCount = 0;
  int16_t ApexX = 0, ApexY = 0;
};

// Full path of catsclaw.dat, bound once at start-up.
extern std::string JumpVectorFilePath;

// Offsets, direction flags, steps and slope from location and destination.
void MeasureCourse(CourseState& course);
// Distance from OffsetX and OffsetY (both 0 or more).
void MeasureDistance(CourseState& course);
// ChosenVector for Slope, read anew from catsclaw.dat.
void LookupJumpVector(CourseState& course);
// Jump point and waypoint of the jump that ends on the destination.
void PlaceLastJump(CourseState& course);

// The answer of the exact-landing search: whether one jump from the origin
// lands exactly on origin + sign x offset, and the waypoint of that jump
// (after a miss, where the search left off).
struct alignas(8) ExactWaypoint {
  int16_t X = 0, Y = 0;
  bool Found = false;
};
// The answer built in one register: the compiler would otherwise assemble
// the fields in memory and read them back at once, a stall that tripled the
// cost of a search answered from the table.
inline ExactWaypoint MakeExactWaypoint(int16_t x, int16_t y, bool found) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::bit_cast<ExactWaypoint>(static_cast<uint64_t>(static_cast<uint16_t>(x)) |
                                        static_cast<uint64_t>(static_cast<uint16_t>(y)) << 16 |
                                        static_cast<uint64_t>(found) << 32);
  } else {
    return {x, y, found};
  }
}
ExactWaypoint FindExactWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX,
                                int16_t originY, int16_t signX, int16_t signY);
// ApexX, ApexY of the double-jump triangle over the measured course.
void DoubleJumpApex(CourseState& course);
