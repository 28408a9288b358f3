#include "navigation/main_route.h"

#include "navigation/navigation.h"
#include "numbers/jump_rules.h"
#include "services/report.h"
#include "services/shell_state.h"

MainRoute PlanMainRoute() {
  MainRoute route;
  route.LocationX = Course.LocationX;
  route.LocationY = Course.LocationY;
  route.DestinationX = Course.DestinationX;
  route.DestinationY = Course.DestinationY;
  MeasureCourse();
  LookupJumpVector();
  MeasureDistance();
  route.Distance = Course.Distance;
  Course.JumpCount = static_cast<int16_t>(JumpCount(Course.Distance));
  route.JumpCount = Course.JumpCount;
  if (!route.InRange()) return route;

  for (int i = route.JumpCount; i >= 1; --i) {
    PlaceLastJump();
    route.Jumps[i - 1] = {Course.JumpPointX, Course.JumpPointY, Course.WaypointX, Course.WaypointY};
    // The earlier jump is placed with the vector of the leg that remains.
    Course.DestinationX = Course.JumpPointX;
    Course.DestinationY = Course.JumpPointY;
    MeasureCourse();
    LookupJumpVector();
  }
  // The destination now holds jump point 1 and the offsets are its.
  MeasureDistance();
  route.FirstLegDistance = Course.Distance;
  Course.DestinationX = route.DestinationX;
  Course.DestinationY = route.DestinationY;
  return route;
}

MainRouteEntry MainRouteReportEntry(const MainRoute& route) {
  MainRouteEntry entry;
  entry.Location = {route.LocationX, route.LocationY};
  entry.Destination = {route.DestinationX, route.DestinationY};
  entry.Distance = route.Distance;
  for (int i = 0; i < route.JumpCount && i < MainRouteMaxJumps; ++i) {
    const RouteJump& jump = route.Jumps[i];
    entry.Jumps.push_back({{jump.JumpPointX, jump.JumpPointY}, {jump.WaypointX, jump.WaypointY}});
  }
  return entry;
}

void ReportMainRoute(const MainRoute& route) {
  if (!Shell.ReportEnabled || route.JumpCount < 1 || !route.InRange()) return;
  AppendReportEntry(EntryText(MainRouteReportEntry(route)));
}
