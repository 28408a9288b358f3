// The coordinates of the shared course, reachable from tests that also use
// the key-script helpers (whose Extended(scan) shares its name with the
// number model's Extended type, so the two headers cannot meet in one file).
#pragma once
#include <cstdint>

struct CourseCoordinates {
  int16_t LocationX = 0, LocationY = 0;
  int16_t DestinationX = 0, DestinationY = 0;
  int16_t WaypointX = 0, WaypointY = 0;
  bool operator==(const CourseCoordinates&) const = default;
};

// Resets the whole course, then sets these coordinates.
void ResetCourse(const CourseCoordinates& coordinates = {});
CourseCoordinates CurrentCourse();
