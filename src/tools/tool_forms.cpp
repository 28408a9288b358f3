#include "tools/tool_forms.h"

#include "screen/console.h"
#include "navigation/navigation.h"
#include "services/shell_state.h"
#include "tools/field_entry.h"
#include "universe/planet_selection.h"

namespace {

// The forms show their error line on the work window's row 6; Esc writes the
// previous value right-aligned in the field.
constexpr FieldEntryLook ToolFieldLook{6, FieldEntryDigits};

// An integer right-aligned in 4 columns from (column, row).
void WriteValueAt(int column, int row, long long value) {
  MoveCursor(column, row);
  WriteInt(value, 4);
}

void WriteBlanks(int count) {
  for (int i = 0; i < count; ++i) WriteChar(' ');
}

// The variable behind a field of the current form, by ActiveField.
int16_t CurrentFieldVariable(const CourseState& course, ToolForm form) {
  const bool target = form == ToolForm::TowardsTarget;
  switch (Shell.ActiveField) {
    case 1: return course.LocationX;
    case 2: return course.LocationY;
    case 3: return target ? course.DestinationX : course.WaypointX;
    default: return target ? course.DestinationY : course.WaypointY;
  }
}

void RedrawCurrentForm(const CourseState& course, ToolForm form) {
  if (form == ToolForm::TowardsTarget) {
    DrawTowardsTargetFrame();
    ShowTowardsTargetValues(course);
  } else {
    DrawDirectJumpFrame();
    ShowDirectJumpValues(course);
  }
}

}  // namespace

void DrawDirectJumpFrame() {
  WriteLn("                Direct Jump");
  WriteLn();
  WriteLn("      Current Location: X=      Y=        ");
  WriteLn("      Current Waypoint: X=      Y=        ");
  WriteLn("      Destination:      X=      Y=        ");
  WriteBlanks(42);
  WriteLn();
  // No line end after the last row: the 7-row window never scrolls.
  Write("    F1 - select planet      ESC - go back");
}

void DrawTowardsTargetFrame() {
  WriteLn("            Jump Towards Target           ");
  WriteLn("      Current Location: X=      Y=        ");
  WriteLn("      Target:           X=      Y=        ");
  WriteLn("      Way Point:        X=      Y=        ");
  WriteLn("      Destination:      X=      Y=        ");
  WriteLn("        Distance to target:               ");
  Write("    F1 - select planet      ESC - go back");
}

void ShowDirectJumpValues(const CourseState& course) {
  WriteValueAt(28, 3, course.LocationX);
  WriteValueAt(36, 3, course.LocationY);
  WriteValueAt(28, 4, course.WaypointX);
  WriteValueAt(36, 4, course.WaypointY);
  // No landing point computed yet.
  WriteValueAt(28, 5, 0);
  WriteValueAt(36, 5, 0);
}

void ShowTowardsTargetValues(const CourseState& course) {
  WriteValueAt(28, 2, course.LocationX);
  WriteValueAt(36, 2, course.LocationY);
  WriteValueAt(28, 3, course.DestinationX);
  WriteValueAt(36, 3, course.DestinationY);
  // Waypoint and landing point are shown only after a computation.
  WriteValueAt(28, 4, 0);
  WriteValueAt(36, 4, 0);
  WriteValueAt(28, 5, 0);
  WriteValueAt(36, 5, 0);
  MoveCursor(30, 6);
  WriteReal(course.Distance, 4, 1);
}

int16_t EditFieldValue(CourseState& course, ToolForm form, int16_t oldValue) {
  FieldEntry entry(oldValue, ToolFieldLook);
  return entry.Run([&](uint8_t scan) {
    // Of the extended keys only F1 is handled here.
    if (scan != ScanF1) return;
    const int16_t stored = CurrentFieldVariable(course, form);
    const int16_t picked = SelectPlanet(course);
    ClearWindow();
    RedrawCurrentForm(course, form);
    entry.EndWithPick(picked, stored);
    Shell.ActiveField = 2;
  });
}

void RunToolFields(CourseState& course, ToolForm form, const ToolField (&fields)[4],
                   const std::function<void()>& afterField,
                   const std::function<void()>& computeResult) {
  while (!Shell.LeaveFlag) {
    // ActiveField is always 1..4 here; any other value is taken as field 1
    // so the loop cannot spin.
    if (Shell.ActiveField < 1 || Shell.ActiveField > 4) Shell.ActiveField = 1;
    const int field = Shell.ActiveField;
    const ToolField& f = fields[field - 1];
    MoveCursor(f.Column, f.Row);
    *f.Variable = EditFieldValue(course, form, *f.Variable);
    switch (field) {
      case 1:
        afterField();
        // F1 may have made ActiveField 2: a picked location fills both fields.
        Shell.ActiveField = static_cast<int16_t>(Shell.ActiveField + 1);
        break;
      case 2:
        afterField();
        Shell.ActiveField = 3;
        break;
      case 3:
        afterField();
        Shell.ActiveField = 4;
        break;
      default:
        Shell.ActiveField = 1;
        computeResult();
        break;
    }
  }
}
