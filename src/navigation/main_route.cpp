#include "navigation/main_route.h"

#include "navigation/navigation.h"
#include "numbers/jump_rules.h"

MainRoute PlanMainRoute(CourseState& course) {
  MainRoute route;
  route.LocationX = course.LocationX;
  route.LocationY = course.LocationY;
  route.DestinationX = course.DestinationX;
  route.DestinationY = course.DestinationY;
  // The legs are placed on a working copy whose destination walks back from
  // the destination to jump point 1; the course then takes what the placing
  // leaves, with its own destination.
  CourseState leg = course;
  MeasureCourse(leg);
  LookupJumpVector(leg);
  MeasureDistance(leg);
  route.Distance = leg.Distance;
  leg.JumpCount = static_cast<int16_t>(JumpCount(leg.Distance));
  route.JumpCount = leg.JumpCount;
  if (route.InRange()) {
    for (int i = route.JumpCount; i >= 1; --i) {
      PlaceLastJump(leg);
      route.Jumps[i - 1] = {leg.JumpPointX, leg.JumpPointY, leg.WaypointX, leg.WaypointY};
      // The earlier jump is placed with the vector of the leg that remains.
      leg.DestinationX = leg.JumpPointX;
      leg.DestinationY = leg.JumpPointY;
      MeasureCourse(leg);
      LookupJumpVector(leg);
    }
    // The destination now holds jump point 1 and the offsets are its.
    MeasureDistance(leg);
    route.FirstLegDistance = leg.Distance;
  }
  leg.DestinationX = route.DestinationX;
  leg.DestinationY = route.DestinationY;
  course = leg;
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
