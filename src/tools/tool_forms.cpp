#include "tools/tool_forms.h"

#include "console/console.h"
#include "navigation/navigation.h"
#include "services/shell_state.h"
#include "universe/planet_selection.h"

bool TargetToolActive = false;

namespace {

constexpr int MessageRow = 6;
constexpr char ErrorLine[] = "      Error! Please reenter or press ESC!    ";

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
  const int column = CursorColumn();
  const int row = CursorRow();
  // 1: nothing typed; 2-4: one to three digits; 5, 6: ends with the typed
  // value; 7: ends with result.
  int phase = 1;
  int16_t typed = 0;
  // The tools call this only while LeaveFlag is clear; should it be set, the
  // field keeps its value.
  int16_t result = oldValue;
  auto show = [&](int16_t value) { WriteValueAt(column - 3, row, value); };

  MoveCursor(column, row);
  while (phase < 5 && !Shell.LeaveFlag) {
    const uint8_t key = GetKey();
    if (key >= '0' && key <= '9') {
      const int digit = key - '0';
      if (typed * 10 + digit < 3200) {
        typed = static_cast<int16_t>(typed * 10 + digit);
        ++phase;
        show(typed);
        MoveCursor(column, row);
      } else {
        // The digit is dropped and the entry ends with what was typed.
        show(typed);
        result = typed;
        phase = 6;
      }
    } else if (key == KeyTab || key == KeyEnter) {
      if (phase >= 2) {
        result = typed;
      } else {
        result = oldValue;
      }
      phase = 7;
      show(result);
    } else if (key == KeyBackspace) {
      phase = 1;
      MoveCursor(column - 3, row);
      WriteBlanks(5);
      MoveCursor(column, row);
      typed = 0;
    } else if (key == KeyEsc) {
      phase = 7;
      Shell.LeaveFlag = true;
      show(oldValue);
      result = oldValue;
    } else if (key == KeyExtended) {
      // Of the extended keys only F1 is handled here.
      if (GetKey() != ScanF1) continue;
      const int16_t previous = CurrentFieldVariable();
      const int16_t picked = SelectPlanet();
      ClearWindow();
      RedrawCurrentForm();
      if (picked != 0) {
        oldValue = picked;
        typed = picked;
      } else {
        typed = previous;
      }
      show(oldValue);
      Shell.ActiveField = 2;
      phase = 5;
    } else {
      MoveCursor(1, MessageRow);
      WriteBlanks(45);
      MoveCursor(1, MessageRow);
      Write(ErrorLine);
      typed = 0;
      show(oldValue);
      MoveCursor(column, row);
      phase = 1;
    }
  }
  if (phase == 5 || phase == 6) result = typed;
  return result;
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
