#include "tools/tool_forms.h"

#include "screen/console.h"
#include "navigation/navigation.h"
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
int16_t CurrentFieldVariable(const CourseState& course, ToolForm form, int field) {
  const bool target = form == ToolForm::TowardsTarget;
  switch (field) {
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

FieldOutcome EditFieldValue(CourseState& course, ToolForm form, int field, int16_t oldValue) {
  FieldEntry entry(oldValue, ToolFieldLook);
  FieldOutcome outcome;
  outcome.Value = entry.Run([&](uint8_t scan) {
    // Of the extended keys only F1 is handled here.
    if (scan != ScanF1) return;
    const int16_t stored = CurrentFieldVariable(course, form, field);
    const int16_t picked = SelectPlanet(course, field);
    ClearWindow();
    RedrawCurrentForm(course, form);
    entry.EndWithPick(picked, stored);
    outcome.Picked = true;
  });
  outcome.Leave = entry.Left();
  return outcome;
}

void RunToolFields(CourseState& course, ToolForm form, int startField,
                   const ToolField (&fields)[4],
                   const std::function<void()>& afterField,
                   const std::function<void()>& computeResult) {
  // Any field but 1..4 is taken as field 1, so the loop cannot spin.
  int field = startField >= 1 && startField <= 4 ? startField : 1;
  for (bool leave = false; !leave;) {
    const ToolField& f = fields[field - 1];
    MoveCursor(f.Column, f.Row);
    const FieldOutcome outcome = EditFieldValue(course, form, field, *f.Variable);
    *f.Variable = outcome.Value;
    leave = outcome.Leave;
    if (field < 4) {
      afterField();
      // F1 on field 1 goes on at field 3: a picked location fills both fields.
      field = field == 1 && outcome.Picked ? 3 : field + 1;
    } else {
      field = 1;
      computeResult();
    }
  }
}
