// The console layer: output window, cursor, colours, teletype output with
// wrap and scroll inside the window, and key codes. Coordinates are 1-based;
// SetWindow takes absolute cells, everything else is relative to the window.
#pragma once
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

// Key codes the program reads. An extended key is 0 followed by its scan code.
enum : uint8_t {
  KeyBackspace = 8,
  KeyTab = 9,
  KeyEnter = 13,
  KeyEsc = 27,
  KeyExtended = 0,
};
enum : uint8_t {
  ScanF1 = 59, ScanF2 = 60, ScanF3 = 61, ScanF4 = 62, ScanF5 = 63, ScanF6 = 64,
  ScanF7 = 65, ScanF8 = 66, ScanF9 = 67, ScanF10 = 68,
  ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77,
  ScanEnd = 79, ScanDown = 80, ScanPgDn = 81, ScanInsert = 82, ScanDelete = 83,
  ScanCtrlEnd = 117, ScanCtrlUp = 141,
  // A key of the terminal that stands for none of the keyboard's keys (a
  // modified key, Alt with a character, a keypad operator): no screen gives
  // it a meaning.
  ScanOtherKey = 255,
};

// Resets the console state: whole screen as window, cursor top-left, light
// grey on black, the screen blank in those colours, no pending key.
void InitConsole();

// The output window, in absolute cells (1-based, corners included); the
// cursor goes to its top-left cell. A window off the screen is refused.
void SetWindow(int left, int top, int right, int bottom);
// Every cell of the window blank in the current colours; cursor top-left.
void ClearWindow();
// The cursor to a cell of the window (1-based, relative to the window); a
// cell outside the window leaves the cursor where it is.
void MoveCursor(int column, int row);
// The cursor's cell, relative to the window.
int CursorColumn();
int CursorRow();
// The colours of what is written from now on (0..15 text, 0..7 background);
// cells already written keep theirs.
void SetTextColour(int colour);
void SetBackground(int colour);
int TextColour();
int Background();

// Window corners in absolute cells (for tests and backends).
int WindowLeft();
int WindowTop();
int WindowRight();
int WindowBottom();

// Teletype output at the cursor in the current colours: each byte fills the
// cursor's cell and moves it right; past the window's last column it goes to
// the next row, and past the last row the window scrolls up one row.
void WriteChar(uint8_t code);
void Write(std::string_view text);
// The cursor to column 1 of the next row (scrolling at the last row).
void WriteLn();
void WriteLn(std::string_view text);
// Numbers and texts right-aligned in `width` columns, never cut, by the
// rules of number_format.h that the report shares.
void WriteInt(long long value, int width);
void WriteText(std::string_view text, int width);
void WriteReal(long double value, int width, int decimals);

// Keys. GetKey shows the screen, then takes the next key code, waiting for
// one; an extended key is two codes, 0 and its scan code. At the end of the
// input the program ends with status 0.
uint8_t GetKey();
// GetKey for the entry of a coordinate field. While it waits,
// KeyWaitInCoordinateField is true: the web page's map then lets a click on
// a planet stand for F1 and the planet's number.
uint8_t GetCoordinateFieldKey();
bool KeyWaitInCoordinateField();
// Whether a code is waiting; takes nothing.
bool KeyAvailable();
// Takes one key whole: both codes of an extended key.
void WaitForKey();
// Blocks until a key code is available without taking it (the wait after
// the main route); never spins.
void WaitUntilKeyAvailable();

// The screen as it stands, and the cursor as an absolute 0-based cell.
const ScreenBuffer& Screen();
int AbsoluteCursorColumn();
int AbsoluteCursorRow();
