#include "navigation/main_route.h"

#include "navigation/navigation.h"
#include "numbers/jump_rules.h"

MainRoute PlanMainRoute(CourseState& course) {
  MainRoute route;
  route.LocationX = course.LocationX;
  route.LocationY = course.LocationY;
  route.DestinationX = course.DestinationX;
  route.DestinationY = course.DestinationY;
  MeasureCourse(course);
  LookupJumpVector(course);
  MeasureDistance(course);
  route.Distance = course.Distance;
  course.JumpCount = static_cast<int16_t>(JumpCount(course.Distance));
  route.JumpCount = course.JumpCount;
  if (!route.InRange()) return route;

  for (int i = route.JumpCount; i >= 1; --i) {
    PlaceLastJump(course);
    route.Jumps[i - 1] = {course.JumpPointX, course.JumpPointY, course.WaypointX, course.WaypointY};
    // The earlier jump is placed with the vector of the leg that remains.
    course.DestinationX = course.JumpPointX;
    course.DestinationY = course.JumpPointY;
    MeasureCourse(course);
    LookupJumpVector(course);
  }
  // The destination now holds jump point 1 and the offsets are its.
  MeasureDistance(course);
  route.FirstLegDistance = course.Distance;
  course.DestinationX = route.DestinationX;
  course.DestinationY = route.DestinationY;
  return route;
}

std::optional<MainRouteEntry> MainRouteReportEntry(const MainRoute& route) {
  if (route.JumpCount < 1 || !route.InRange()) return std::nullopt;
  MainRouteEntry entry;
  entry.Location = {route.LocationX, route.LocationY};
  entry.Destination = {route.DestinationX, route.DestinationY};
  entry.Distance = route.Distance;
  for (int i = 0; i < route.JumpCount; ++i) {
    const RouteJump& jump = route.Jumps[i];
    entry.Jumps.push_back({{jump.JumpPointX, jump.JumpPointY}, {jump.WaypointX, jump.WaypointY}});
  }
  return entry;
}
