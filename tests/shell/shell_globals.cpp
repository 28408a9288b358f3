/*
 * Resets the globals of a run and copies the four main coordinates between Course and a plain
 * MainCoordinates, so callers can set or compare a course without the navigation header.
 */
#include "shell_globals.h"

#include "navigation/navigation.h"
#include "shell/report.h"
#include "shell/shell_state.h"
#include "tools/tool_forms.h"
#include "universe/planet_table.h"

void ResetRunGlobals() {
  Course = CourseState{};
  Shell = ShellState{};
  TargetToolActive = false;
  ReportFilePath.clear();
  PlanetCoordinateFilePath.clear();
  PlanetNameFilePath.clear();
  JumpVectorFilePath.clear();
}

MainCoordinates CurrentCoordinates() {
  return {Course.LocationX, Course.LocationY, Course.DestinationX, Course.DestinationY};
}

void SetCoordinates(const MainCoordinates& c) {
  Course.LocationX = c.LocationX;
  Course.LocationY = c.LocationY;
  Course.DestinationX = c.DestinationX;
  Course.DestinationY = c.DestinationY;
}
