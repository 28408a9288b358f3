// The console layer: output window, cursor, colours, teletype output with
// wrap and scroll inside the window, and key codes. Coordinates are 1-based;
// SetWindow takes absolute cells, everything else is relative to the window.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/screen.h"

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

void SetWindow(int left, int top, int right, int bottom);
void ClearWindow();
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
void SetTextColour(int colour);
void SetBackground(int colour);
int TextColour();
int Background();

// Window corners in absolute cells (for tests and backends).
int WindowLeft();
int WindowTop();
int WindowRight();
int WindowBottom();

// Teletype output at the cursor in the current colours.
void WriteChar(uint8_t code);
void Write(std::string_view text);
void WriteLn();
void WriteLn(std::string_view text);
void WriteInt(long long value, int width);
void WriteText(std::string_view text, int width);
void WriteReal(long double value, int width, int decimals);

// Keys.
uint8_t GetKey();
bool KeyAvailable();
void WaitForKey();
// Blocks until a key code is available without taking it (the wait after
// the main route); never spins.
void WaitUntilKeyAvailable();

// The screen as it stands, and the cursor as an absolute 0-based cell.
const ScreenBuffer& Screen();
int AbsoluteCursorColumn();
int AbsoluteCursorRow();
