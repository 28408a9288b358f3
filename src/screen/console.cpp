#include "screen/console.h"

#include <algorithm>

#include "screen/backend.h"
#include "screen/number_format.h"
#include "os/program_end.h"

namespace {

struct ConsoleState {
  ScreenBuffer Screen;
  int Left = 1, Top = 1, Right = ScreenColumns, Bottom = ScreenRows;
  int Column = 1, Row = 1;  // relative to the window
  uint8_t Attr = StartAttr;
  int PushedBack = -1;      // a code seen by WaitUntilKeyAvailable, not yet taken
};

ConsoleState State;

int WindowWidth() { return State.Right - State.Left + 1; }
int WindowHeight() { return State.Bottom - State.Top + 1; }

// Scrolls the window's rows up by one and clears its new last row. Each
// row's span is copied whole (long result lists scroll thousands of times).
void ScrollWindow() {
  for (int r = State.Top; r < State.Bottom; ++r) {
    const Cell* below = State.Screen.Cells[r];
    std::copy(below + State.Left - 1, below + State.Right, State.Screen.Cells[r - 1] + State.Left - 1);
  }
  Cell* last = State.Screen.Cells[State.Bottom - 1];
  std::fill(last + State.Left - 1, last + State.Right, Cell{' ', State.Attr});
}

void NextRow() {
  State.Column = 1;
  if (State.Row < WindowHeight()) {
    ++State.Row;
  } else {
    ScrollWindow();
  }
}

void PresentScreen() {
  if (ConsoleBackend* backend = InstalledBackend())
    backend->Present(State.Screen, AbsoluteCursorColumn(), AbsoluteCursorRow());
}

// The next key code from the backend; the end of input ends the program.
uint8_t ReadCodeOrEnd() {
  ConsoleBackend* backend = InstalledBackend();
  PresentScreen();
  int code = backend ? backend->ReadCode() : -1;
  if (code < 0) EndProgram(0);
  return static_cast<uint8_t>(code);
}

}  // namespace

void InitConsole() {
  State = ConsoleState{};
  for (auto& row : State.Screen.Cells)
    for (auto& cell : row) cell = Cell{' ', StartAttr};
}

void SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > ScreenColumns || bottom > ScreenRows) return;
  if (left > right || top > bottom) return;
  State.Left = left;
  State.Top = top;
  State.Right = right;
  State.Bottom = bottom;
  State.Column = 1;
  State.Row = 1;
}

void ClearWindow() {
  for (int r = State.Top; r <= State.Bottom; ++r)
    for (int c = State.Left; c <= State.Right; ++c)
      State.Screen.Cells[r - 1][c - 1] = Cell{' ', State.Attr};
  State.Column = 1;
  State.Row = 1;
}

void MoveCursor(int column, int row) {
  if (column < 1 || row < 1 || column > WindowWidth() || row > WindowHeight()) return;
  State.Column = column;
  State.Row = row;
}

int CursorColumn() { return State.Column; }
int CursorRow() { return State.Row; }

void SetTextColour(int colour) {
  State.Attr = static_cast<uint8_t>((State.Attr & 0xF0) | (colour & 0x0F));
}
void SetBackground(int colour) {
  State.Attr = static_cast<uint8_t>((State.Attr & 0x0F) | ((colour & 0x07) << 4));
}
int TextColour() { return State.Attr & 0x0F; }
int Background() { return (State.Attr >> 4) & 0x07; }

int WindowLeft() { return State.Left; }
int WindowTop() { return State.Top; }
int WindowRight() { return State.Right; }
int WindowBottom() { return State.Bottom; }

void WriteChar(uint8_t code) {
  State.Screen.Cells[State.Top + State.Row - 2][State.Left + State.Column - 2] =
      Cell{code, State.Attr};
  if (State.Column < WindowWidth()) {
    ++State.Column;
  } else {
    NextRow();
  }
}

void Write(std::string_view text) {
  for (char c : text) WriteChar(static_cast<uint8_t>(c));
}

void WriteLn() { NextRow(); }

void WriteLn(std::string_view text) {
  Write(text);
  WriteLn();
}

void WriteInt(long long value, int width) { Write(FormatInt(value, width)); }
void WriteText(std::string_view text, int width) { Write(FormatText(text, width)); }
void WriteReal(long double value, int width, int decimals) {
  Write(FormatReal(value, width, decimals));
}

uint8_t GetKey() {
  if (State.PushedBack >= 0) {
    uint8_t code = static_cast<uint8_t>(State.PushedBack);
    State.PushedBack = -1;
    return code;
  }
  return ReadCodeOrEnd();
}

namespace {
bool InCoordinateField = false;
}  // namespace

uint8_t GetCoordinateFieldKey() {
  InCoordinateField = true;
  const uint8_t code = GetKey();
  InCoordinateField = false;
  return code;
}

bool KeyWaitInCoordinateField() { return InCoordinateField; }

bool KeyAvailable() {
  if (State.PushedBack >= 0) return true;
  ConsoleBackend* backend = InstalledBackend();
  return backend && backend->CodeAvailable();
}

void WaitForKey() {
  if (GetKey() == KeyExtended) GetKey();
}

void WaitUntilKeyAvailable() {
  if (State.PushedBack >= 0) return;
  State.PushedBack = ReadCodeOrEnd();
}

const ScreenBuffer& Screen() { return State.Screen; }
int AbsoluteCursorColumn() { return State.Left + State.Column - 2; }
int AbsoluteCursorRow() { return State.Top + State.Row - 2; }
