// The exact-landing waypoint search of the program.
#include "navigation/exact_waypoint_literal.h"
#include "navigation/navigation.h"

bool FindExactWaypoint(int16_t offsetX, int16_t offsetY, int16_t originX,
                       int16_t originY, int16_t signX, int16_t signY) {
  return FindExactWaypointLiteral(offsetX, offsetY, originX, originY, signX, signY);
}
