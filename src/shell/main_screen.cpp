#include "shell/main_screen.h"

#include <functional>

#include "screen/console.h"
#include "navigation/main_route.h"
#include "navigation/navigation.h"
#include "search/enhanced_double_jump.h"
#include "search/reverse_check.h"
#include "services/report.h"
#include "services/report_entries.h"
#include "shell/course.h"
#include "shell/help_screen.h"
#include "shell/session.h"
#include "tools/direct_jump.h"
#include "tools/double_jump.h"
#include "tools/field_entry.h"
#include "tools/towards_target.h"
#include "universe/planet_selection.h"

namespace {

// The main window's message row: the entry's error line, "Out of Range!".
constexpr int MessageRow = 14;
// Esc on a main field writes the previous value only as long as it is.
constexpr FieldEntryLook MainFieldLook{MessageRow, 0};

// The four main fields: the variable each edits and the cell of its last
// column in the main window, where the cursor stands while it is edited.
struct MainField {
  int16_t CourseState::*Variable;
  int Column;
  int Row;
};

const MainField MainFields[5] = {
    {nullptr, 0, 0},
    {&CourseState::LocationX, 32, 4},
    {&CourseState::LocationY, 40, 4},
    {&CourseState::DestinationX, 32, 5},
    {&CourseState::DestinationY, 40, 5},
};

// The coordinate variable of main field 1..4 (any other value: field 4).
int16_t& FieldVariable(int field) {
  return Course.*MainFields[field >= 1 && field <= 4 ? field : 4].Variable;
}

// The four main coordinates, kept across a screen that may change them.
struct SavedCoordinates {
  int16_t LocationX, LocationY, DestinationX, DestinationY;
};

SavedCoordinates SaveCoordinates() {
  return {Course.LocationX, Course.LocationY, Course.DestinationX, Course.DestinationY};
}

void RestoreCoordinates(const SavedCoordinates& saved) {
  Course.LocationX = saved.LocationX;
  Course.LocationY = saved.LocationY;
  Course.DestinationX = saved.DestinationX;
  Course.DestinationY = saved.DestinationY;
}

// Runs a screen with the coordinates saved around it.
void RunWithCoordinatesKept(const std::function<void()>& screen) {
  const SavedCoordinates saved = SaveCoordinates();
  screen();
  RestoreCoordinates(saved);
}

// The route cells of the main window.
constexpr int DistanceColumn = 14, DistanceRow = 6;
constexpr int JumpCountColumn = 45;
constexpr int FirstLegColumn = 33, FirstLegRow = 7;
constexpr int RouteXColumn = 27, RouteYColumn = 37;
constexpr char OutOfRangeText[] = "                 Out of Range!            ";
constexpr char OutOfRangeBlanks[] = "                                          ";
static_assert(sizeof OutOfRangeBlanks - 1 == 42);

// Main-window row of jump point `jump` (1..3); its waypoint is the row below.
int JumpPointRow(int jump) { return 2 * jump + 6; }

// A four-column route field: blanked, then the value.
void WriteRouteField(int column, int row, int16_t value) {
  MoveCursor(column, row);
  Write("    ");
  MoveCursor(column, row);
  WriteInt(value, 0);
}

void ShowMainRoute(const MainRoute& route) {
  MoveCursor(DistanceColumn, DistanceRow);
  WriteReal(route.Distance, 5, 1);
  MoveCursor(JumpCountColumn, DistanceRow);
  WriteInt(route.JumpCount, 0);
  if (!route.InRange()) {
    // The blanks run on from the count into row 7 and wipe its label.
    SetTextColour(Red);
    Write(OutOfRangeBlanks);
    MoveCursor(1, MessageRow);
    Write(OutOfRangeText);
    SetTextColour(Yellow);
    return;
  }
  for (int i = route.JumpCount; i >= 1; --i) {
    const RouteJump& jump = route.Jumps[i - 1];
    WriteRouteField(RouteXColumn, JumpPointRow(i), jump.JumpPointX);
    WriteRouteField(RouteYColumn, JumpPointRow(i), jump.JumpPointY);
    WriteRouteField(RouteXColumn, JumpPointRow(i) + 1, jump.WaypointX);
    WriteRouteField(RouteYColumn, JumpPointRow(i) + 1, jump.WaypointY);
  }
  MoveCursor(FirstLegColumn, FirstLegRow);
  WriteReal(route.FirstLegDistance, 5, 1);
}

}  // namespace

void EditMainField(int field) {
  const MainField& entry = MainFields[field];
  MoveCursor(entry.Column, entry.Row);
  const int16_t value = EditCoordinate(Course.*entry.Variable);
  Course.*entry.Variable = value;
}

void PlotMainRoute() {
  const MainRoute route = PlanMainRoute(Course);
  ShowMainRoute(route);
  if (const auto entry = MainRouteReportEntry(route)) Session.Report.Append(EntryText(*entry));
  const MainField& first = MainFields[1];
  MoveCursor(first.Column, first.Row);
}

void ShowMainScreen() {
  SetWindow(2, 2, 48, 16);
  ClearWindow();
  WriteLn("                  Cat's-Claw 2.2a    ");
  WriteLn("             a hyperjump calculator");
  WriteLn();
  Write("       Current Location: X= ");
  WriteInt(Course.LocationX, 4);
  Write(" Y= ");
  WriteInt(Course.LocationY, 4);
  WriteLn();
  Write("       Destination:      X= ");
  WriteInt(Course.DestinationX, 4);
  Write(" Y= ");
  WriteInt(Course.DestinationY, 4);
  WriteLn();
  WriteLn("  Distance:         LY     Number of Jumps:");
  WriteLn("    Distance to 1st Jump Point:       LY");
  WriteLn("       Jump Point 1:   X=        Y=         ");
  WriteLn("       Way Point 1 :   X=        Y=         ");
  WriteLn("       Jump Point 2:   X=        Y=         ");
  WriteLn("       Way Point 2 :   X=        Y=         ");
  WriteLn("       Jump Point 3:   X=        Y=         ");
  WriteLn("       Way Point 3 :   X=        Y=         ");
  WriteLn("    Press ESC to exit or enter coordinates  ");
  // The last row has no line end, so the window never scrolls.
  Write("    F10 - Help Screen   F1 - select planet ");
}

int16_t EditCoordinate(int16_t previousValue) {
  Session.Leave = false;
  // The field this entry edits. ActiveField names it now, but F2 to F4 move
  // ActiveField on; a second F1 or F2 in the same entry still acts here.
  const int entryField = Session.ActiveField;
  FieldEntry entry(previousValue, MainFieldLook);

  // Back on the field after a screen: the typed digits are kept as they are.
  auto returnToField = [&] {
    ShowMainScreen();
    entry.ReturnToField();
  };

  const int16_t value = entry.Run([&](uint8_t scan) {
    switch (scan) {
      case ScanF1: {
        const int16_t stored = FieldVariable(entryField);
        const int16_t chosen = SelectPlanet(Course, entryField);
        ShowMainScreen();
        entry.EndWithPick(chosen, stored);
        Session.ActiveField = entryField <= 2 ? 1 : 3;
        break;
      }
      case ScanF2:
        // The double jump works on what the field shows as typed.
        if (entry.HasDigits()) {
          entry.SetPrevious(entry.Typed());
          FieldVariable(entryField) = entry.Typed();
        }
        ComputeDoubleJump(Course, Session.Report);
        returnToField();
        Session.ActiveField = 1;
        break;
      case ScanF3:
        RunWithCoordinatesKept([] { ComputeDirectJump(Course, Session.Report); });
        returnToField();
        Session.ActiveField = 1;
        break;
      case ScanF4:
        RunWithCoordinatesKept(
            [] { ComputeJumpTowardsTarget(Course, Session.ActiveField, Session.Report); });
        returnToField();
        Session.ActiveField = 1;
        break;
      case ScanF5:
        RunWithCoordinatesKept([] { ReverseJumpCheck(Course, Session.Report); });
        returnToField();
        break;
      case ScanF6:
        RunWithCoordinatesKept([] { EnhancedDoubleJump(Course, Session.Report); });
        returnToField();
        break;
      case ScanF10:
        RunWithCoordinatesKept(ShowHelp);
        returnToField();
        break;
      default:
        break;  // other extended keys are ignored
    }
  });
  if (entry.Left()) Session.Leave = true;
  return value;
}
