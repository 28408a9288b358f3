#include "shell/main_screen.h"

#include "console/console.h"
#include "navigation/navigation.h"
#include "search/enhanced_double_jump.h"
#include "search/reverse_check.h"
#include "shell/help_screen.h"
#include "services/shell_state.h"
#include "tools/direct_jump.h"
#include "tools/double_jump.h"
#include "tools/towards_target.h"
#include "universe/planet_selection.h"

namespace {

// Typing never reaches this value; the digit that would is dropped.
constexpr int EntryLimit = 3200;
constexpr int EntryDigits = 4;
// Row of the main window where the entry shows its error line.
constexpr int MessageRow = 14;
constexpr int DestinationRow = 5;

constexpr const char* ErrorLine = "      Error! Please reenter or press ESC!    ";

// The coordinate variable of main field 1..4.
int16_t& FieldVariable(int field) {
  switch (field) {
    case 1: return Course.LocationX;
    case 2: return Course.LocationY;
    case 3: return Course.DestinationX;
    default: return Course.DestinationY;
  }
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
void RunWithCoordinatesKept(void (*screen)()) {
  const SavedCoordinates saved = SaveCoordinates();
  screen();
  RestoreCoordinates(saved);
}

// The value right-aligned in the four columns that end at column c.
void ShowFieldValue(int c, int r, int value) {
  MoveCursor(c - 3, r);
  WriteInt(value, EntryDigits);
}

}  // namespace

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
  Shell.LeaveFlag = false;
  const int c = CursorColumn();
  const int r = CursorRow();
  int n = 0;  // the typed number
  int d = 0;  // accepted digits
  int16_t result = previousValue;
  bool ended = false;
  MoveCursor(c, r);

  // Back on the field after a screen: the typed digits are kept as they are.
  auto returnToField = [&] {
    ShowMainScreen();
    MoveCursor(c, r);
  };

  while (!ended && d < EntryDigits && !Shell.LeaveFlag) {
    const uint8_t key = GetKey();
    if (key >= '0' && key <= '9') {
      const int next = n * 10 + (key - '0');
      if (next < EntryLimit) {
        n = next;
        ++d;
        ShowFieldValue(c, r, n);
        MoveCursor(c, r);
      } else {
        ended = true;
      }
      result = static_cast<int16_t>(n);
    } else if (key == KeyTab || key == KeyEnter) {
      result = d > 0 ? static_cast<int16_t>(n) : previousValue;
      // The cursor stays behind the number written.
      ShowFieldValue(c, r, result);
      ended = true;
    } else if (key == KeyBackspace) {
      n = 0;
      d = 0;
      MoveCursor(c - 3, r);
      Write("     ");
      MoveCursor(c, r);
    } else if (key == KeyEsc) {
      Shell.LeaveFlag = true;
      MoveCursor(c - 3, r);
      WriteInt(previousValue, 0);
      result = previousValue;
      ended = true;
    } else if (key == KeyExtended) {
      const uint8_t scan = GetKey();
      const int16_t savedValue = FieldVariable(Shell.ActiveField);
      switch (scan) {
        case ScanF1: {
          const int16_t chosen = SelectPlanet();
          ShowMainScreen();
          if (chosen != 0) {
            result = chosen;
            previousValue = chosen;
          } else {
            result = savedValue;
          }
          ShowFieldValue(c, r, previousValue);
          Shell.ActiveField = r == DestinationRow ? 3 : 1;
          ended = true;
          break;
        }
        case ScanF2:
          // The double jump works on what the field shows as typed.
          if (d > 0) {
            previousValue = static_cast<int16_t>(n);
            FieldVariable(Shell.ActiveField) = previousValue;
          }
          ComputeDoubleJump();
          returnToField();
          Shell.ActiveField = 1;
          break;
        case ScanF3:
          RunWithCoordinatesKept(ComputeDirectJump);
          returnToField();
          Shell.ActiveField = 1;
          break;
        case ScanF4:
          RunWithCoordinatesKept(ComputeJumpTowardsTarget);
          returnToField();
          Shell.ActiveField = 1;
          break;
        case ScanF5:
          RunWithCoordinatesKept(ReverseJumpCheck);
          returnToField();
          break;
        case ScanF6:
          RunWithCoordinatesKept(EnhancedDoubleJump);
          returnToField();
          break;
        case ScanF10:
          RunWithCoordinatesKept(ShowHelp);
          returnToField();
          break;
        default:
          break;  // other extended keys are ignored
      }
    } else {
      MoveCursor(1, MessageRow);
      Write("                                             ");
      MoveCursor(1, MessageRow);
      Write(ErrorLine);
      n = 0;
      d = 0;
      ShowFieldValue(c, r, previousValue);
      MoveCursor(c, r);
    }
  }
  return result;
}
