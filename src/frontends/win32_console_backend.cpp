#include "frontends/win32_console_backend.h"

#include <windows.h>

#include <deque>
#include <vector>

#include "os/platform.h"
#include "frontends/win32_console_keys.h"
#include "frontends/win32_console_picture.h"

namespace {

// How often a key wait looks at the window's size: the console tells of a
// new buffer size, not always of a new window size.
constexpr DWORD SizeCheckMs = 250;

std::vector<CHAR_INFO> CellsOf(const ConsolePicture& picture) {
  std::vector<CHAR_INFO> cells(picture.Cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    cells[i].Char.UnicodeChar = static_cast<WCHAR>(picture.Cells[i].Glyph);
    cells[i].Attributes = picture.Cells[i].Attributes;
  }
  return cells;
}

void WriteCells(HANDLE buffer, const ConsolePicture& picture, SHORT top) {
  if (picture.Columns == 0 || picture.Rows == 0) return;
  std::vector<CHAR_INFO> cells = CellsOf(picture);
  const COORD size = {static_cast<SHORT>(picture.Columns), static_cast<SHORT>(picture.Rows)};
  SMALL_RECT region = {0, top, static_cast<SHORT>(picture.Columns - 1),
                       static_cast<SHORT>(top + picture.Rows - 1)};
  ::WriteConsoleOutputW(buffer, cells.data(), size, COORD{0, 0}, &region);
}

class Win32Console final : public ConsoleBackend {
 public:
  bool Start();
  void Present(const ScreenBuffer& screen, int column, int row) override;
  int ReadCode() override;
  bool CodeAvailable() override;
  void Release(const ScreenBuffer& screen, int column, int row) override;
  void Shutdown(const ScreenBuffer& screen, int column, int row) override;

 private:
  void WindowSize(int& columns, int& rows) const;
  void Draw();
  // Reads what input is waiting (all of it, without waiting) into codes_.
  void TakeWaitingInput();

  HANDLE input_ = INVALID_HANDLE_VALUE, output_ = INVALID_HANDLE_VALUE;
  HANDLE screen_ = INVALID_HANDLE_VALUE;  // our own screen buffer
  DWORD inputMode_ = 0, outputMode_ = 0;
  ScreenBuffer shown_;
  int column_ = 0, row_ = 0;
  int drawnColumns_ = -1, drawnRows_ = -1;
  ConsoleKeyDecoder decoder_;
  std::deque<uint8_t> codes_;
  bool released_ = false, ended_ = false;
};

bool Win32Console::Start() {
  input_ = ::GetStdHandle(STD_INPUT_HANDLE);
  output_ = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (!::GetConsoleMode(input_, &inputMode_) || !::GetConsoleMode(output_, &outputMode_))
    return false;
  screen_ = ::CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (screen_ == INVALID_HANDLE_VALUE) return false;
  // Keys one by one, no echo, no mouse selection eating them; Ctrl+C stays
  // the console's (an end signal); the window's new sizes come as events.
  ::SetConsoleMode(input_, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  ::SetConsoleActiveScreenBuffer(screen_);
  return true;
}

void Win32Console::WindowSize(int& columns, int& rows) const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!::GetConsoleScreenBufferInfo(screen_, &info)) {
    columns = ScreenColumns;
    rows = ScreenRows;
    return;
  }
  columns = info.srWindow.Right - info.srWindow.Left + 1;
  rows = info.srWindow.Bottom - info.srWindow.Top + 1;
}

void Win32Console::Draw() {
  int columns = 0, rows = 0;
  WindowSize(columns, rows);
  // The buffer as large as the window (and at least 80x25 to draw in), its
  // view at the top-left, so nothing scrolls the picture away.
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (::GetConsoleScreenBufferInfo(screen_, &info)) {
    const COORD wanted = {static_cast<SHORT>(columns > ScreenColumns ? columns : ScreenColumns),
                          static_cast<SHORT>(rows > ScreenRows ? rows : ScreenRows)};
    if (info.dwSize.X != wanted.X || info.dwSize.Y != wanted.Y)
      ::SetConsoleScreenBufferSize(screen_, wanted);
    if (info.srWindow.Left != 0 || info.srWindow.Top != 0) {
      SMALL_RECT view = {0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
      ::SetConsoleWindowInfo(screen_, TRUE, &view);
    }
  }
  const ConsolePicture picture = PaintConsole(shown_, column_, row_, columns, rows);
  if (columns != drawnColumns_ || rows != drawnRows_) {
    // A new size: blank what lies outside the picture.
    const DWORD cells = static_cast<DWORD>(columns > ScreenColumns ? columns : ScreenColumns) *
                        static_cast<DWORD>(rows > ScreenRows ? rows : ScreenRows);
    DWORD written = 0;
    ::FillConsoleOutputCharacterW(screen_, L' ', cells, COORD{0, 0}, &written);
    ::FillConsoleOutputAttribute(screen_, StartAttr, cells, COORD{0, 0}, &written);
    drawnColumns_ = columns;
    drawnRows_ = rows;
  }
  WriteCells(screen_, picture, 0);
  CONSOLE_CURSOR_INFO cursor = {25, picture.CursorVisible ? TRUE : FALSE};
  ::SetConsoleCursorInfo(screen_, &cursor);
  if (picture.CursorVisible)
    ::SetConsoleCursorPosition(screen_, COORD{static_cast<SHORT>(picture.CursorColumn),
                                              static_cast<SHORT>(picture.CursorRow)});
}

void Win32Console::Present(const ScreenBuffer& screen, int column, int row) {
  shown_ = screen;
  column_ = column;
  row_ = row;
  Draw();
}

void Win32Console::TakeWaitingInput() {
  INPUT_RECORD records[64];
  for (;;) {
    DWORD waiting = 0;
    if (!::GetNumberOfConsoleInputEvents(input_, &waiting) || waiting == 0) return;
    DWORD read = 0;
    if (!::ReadConsoleInputW(input_, records, 64, &read) || read == 0) return;
    std::vector<uint8_t> codes;
    for (DWORD i = 0; i < read; ++i) {
      if (records[i].EventType == KEY_EVENT) {
        const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
        ConsoleKeyEvent event;
        event.KeyDown = key.bKeyDown != 0;
        event.RepeatCount = key.wRepeatCount;
        event.VirtualKey = key.wVirtualKeyCode;
        event.Character = static_cast<char16_t>(key.uChar.UnicodeChar);
        event.ControlKeys = key.dwControlKeyState;
        decoder_.Feed(event, codes);
      } else if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
        Draw();
      }
    }
    // Keys typed while the picture cannot be shown are dropped, as on a
    // terminal.
    int columns = 0, rows = 0;
    WindowSize(columns, rows);
    if (columns >= ScreenColumns && rows >= ScreenRows)
      codes_.insert(codes_.end(), codes.begin(), codes.end());
  }
}

int Win32Console::ReadCode() {
  for (;;) {
    EndOnPendingSignal();
    if (!codes_.empty()) {
      const uint8_t code = codes_.front();
      codes_.pop_front();
      return code;
    }
    const EndSignalWake wake = EndSignalWakeUp();
    HANDLE handles[2] = {input_, wake.Present ? reinterpret_cast<HANDLE>(wake.Value) : nullptr};
    const DWORD woke = ::WaitForMultipleObjects(handles[1] ? 2 : 1, handles, FALSE, SizeCheckMs);
    if (woke == WAIT_OBJECT_0 + 1) {
      DrainEndSignalWake();
      continue;
    }
    if (woke == WAIT_OBJECT_0) {
      TakeWaitingInput();
      continue;
    }
    if (woke == WAIT_FAILED) return -1;  // no console any more: no key will come
    int columns = 0, rows = 0;
    WindowSize(columns, rows);
    if (columns != drawnColumns_ || rows != drawnRows_) Draw();
  }
}

bool Win32Console::CodeAvailable() {
  EndOnPendingSignal();
  if (codes_.empty()) TakeWaitingInput();
  return !codes_.empty();
}

void Win32Console::Release(const ScreenBuffer&, int, int) {
  if (released_) return;
  released_ = true;
  ::SetConsoleActiveScreenBuffer(output_);
  ::SetConsoleMode(input_, inputMode_);
  ::SetConsoleMode(output_, outputMode_);
}

void Win32Console::Shutdown(const ScreenBuffer& screen, int column, int row) {
  if (ended_) return;
  ended_ = true;
  Release(screen, column, row);
  // The final picture on the console's own buffer, below what it shows:
  // room for 25 lines made by line feeds (the buffer scrolls where it must),
  // the cells written there, the cursor on the line below.
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (::GetConsoleScreenBufferInfo(output_, &info)) {
    std::wstring room(ScreenRows, L'\n');
    if (info.dwCursorPosition.X != 0) room += L'\n';
    DWORD written = 0;
    ::WriteConsoleW(output_, room.data(), static_cast<DWORD>(room.size()), &written, nullptr);
    if (::GetConsoleScreenBufferInfo(output_, &info) && info.dwCursorPosition.Y >= ScreenRows) {
      const SHORT top = static_cast<SHORT>(info.dwCursorPosition.Y - ScreenRows);
      WriteCells(output_, PaintConsole(screen, column, row, ScreenColumns, ScreenRows), top);
    }
  }
  ::CloseHandle(screen_);
  ReleaseEndSignals();
}

}  // namespace

ConsoleBackend* Win32ConsoleBackend() {
  static Win32Console console;
  static const bool started = console.Start();
  return started ? &console : nullptr;
}
