#include "tools/tool_forms.h"

#include "console/console.h"
#include "navigation/navigation.h"
#include "services/shell_state.h"
#include "tools/field_entry.h"
#include "universe/planet_selection.h"

bool TargetToolActive = false;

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
int16_t CurrentFieldVariable() {
  switch (Shell.ActiveField) {
    case 1: return Course.LocationX;
    case 2: return Course.LocationY;
    case 3: return TargetToolActive ? Course.DestinationX : Course.WaypointX;
    default: return TargetToolActive ? Course.DestinationY : Course.WaypointY;
  }
}

void RedrawCurrentForm() {
  if (TargetToolActive) {
    DrawTowardsTargetFrame();
    ShowTowardsTargetValues();
  } else {
    DrawDirectJumpFrame();
    ShowDirectJumpValues();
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

void ShowDirectJumpValues() {
  WriteValueAt(28, 3, Course.LocationX);
  WriteValueAt(36, 3, Course.LocationY);
  WriteValueAt(28, 4, Course.WaypointX);
  WriteValueAt(36, 4, Course.WaypointY);
  // No landing point computed yet.
  WriteValueAt(28, 5, 0);
  WriteValueAt(36, 5, 0);
}

void ShowTowardsTargetValues() {
  WriteValueAt(28, 2, Course.LocationX);
  WriteValueAt(36, 2, Course.LocationY);
  WriteValueAt(28, 3, Course.DestinationX);
  WriteValueAt(36, 3, Course.DestinationY);
  // Waypoint and landing point are shown only after a computation.
  WriteValueAt(28, 4, 0);
  WriteValueAt(36, 4, 0);
  WriteValueAt(28, 5, 0);
  WriteValueAt(36, 5, 0);
  MoveCursor(30, 6);
  WriteReal(Course.Distance, 4, 1);
}

int16_t EditFieldValue(int16_t oldValue) {
  FieldEntry entry(oldValue, ToolFieldLook);
  return entry.Run([&](uint8_t scan) {
    // Of the extended keys only F1 is handled here.
    if (scan != ScanF1) return;
    const int16_t stored = CurrentFieldVariable();
    const int16_t picked = SelectPlanet();
    ClearWindow();
    RedrawCurrentForm();
    entry.EndWithPick(picked, stored);
    Shell.ActiveField = 2;
  });
}

void RunToolFields(const ToolField (&fields)[4], void (*afterField)(),
                   void (*computeResult)()) {
  while (!Shell.LeaveFlag) {
    // ActiveField is always 1..4 here; any other value is taken as field 1
    // so the loop cannot spin.
    if (Shell.ActiveField < 1 || Shell.ActiveField > 4) Shell.ActiveField = 1;
    const int field = Shell.ActiveField;
    const ToolField& f = fields[field - 1];
    MoveCursor(f.Column, f.Row);
    *f.Variable = EditFieldValue(*f.Variable);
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
