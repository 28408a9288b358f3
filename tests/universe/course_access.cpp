/*
 * Copies six coordinates into and out of the global Course, keeping its type out of the header.
 */
#include "course_access.h"

#include "navigation/navigation.h"

void ResetCourse(const CourseCoordinates& c) {
  // Must come first, or it would wipe the coordinates set below.
  Course = {};
  Course.LocationX = c.LocationX;
  Course.LocationY = c.LocationY;
  Course.DestinationX = c.DestinationX;
  Course.DestinationY = c.DestinationY;
  Course.WaypointX = c.WaypointX;
  Course.WaypointY = c.WaypointY;
}

CourseCoordinates CurrentCourse() {
  // Filled by position, so the order must match the members of CourseCoordinates.
  return {Course.LocationX, Course.LocationY, Course.DestinationX,
          Course.DestinationY, Course.WaypointX, Course.WaypointY};
}
