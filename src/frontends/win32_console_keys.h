// Key decoding of the Win32 console backend: the key events that
// ReadConsoleInputW reports turned into the program's key codes, by the same
// keyboard model as the terminal backend (terminal_keys.h). Pure, so the
// tests walk it on every platform.
//
// Rules:
//  - only key presses count; a held key counts as often as it repeats;
//  - a key that types a character gives its code: below 128 as it is
//    (Ctrl+letter 1..26, Backspace 8, Tab 9, Enter 13 also on the keypad,
//    Esc 27, also where the console reports these four without their
//    character; Ctrl+Backspace is 8 and Ctrl+Enter 13), above it its code page 437 byte or "?" (a character outside
//    the BMP arrives as two halves and gives one "?");
//  - F1..F10, the cursor keys, Home, End, PgUp, PgDn, Insert and Delete (the
//    grey ones and the keypad's with NumLock off) are 0 and their scan code;
//    Ctrl+End is 117, Ctrl+Up 141, Shift+Tab 0, 15, Ctrl+Space 0, 3; any
//    other modified key of these is ScanOtherKey;
//  - Alt with a character key (Alt without Ctrl: AltGr is Ctrl+Alt and
//    types its character), the keypad's operators and point, F11, F12 with a
//    modifier and any other key without a character are ScanOtherKey;
//  - Shift, Ctrl, Alt, the Windows keys, CapsLock, NumLock and ScrollLock
//    alone give nothing.
#pragma once
#include <cstdint>
#include <vector>

// A key event as the console reports it (KEY_EVENT_RECORD), with the
// console's own values for the virtual keys and the control key state.
struct ConsoleKeyEvent {
  bool KeyDown = true;
  uint16_t RepeatCount = 1;
  uint16_t VirtualKey = 0;
  char16_t Character = 0;  // the UTF-16 unit the key types, 0 for none
  uint32_t ControlKeys = 0;
};

namespace console_keys {
// dwControlKeyState
inline constexpr uint32_t RightAlt = 0x0001, LeftAlt = 0x0002, RightCtrl = 0x0004,
                          LeftCtrl = 0x0008, Shift = 0x0010, NumLockOn = 0x0020,
                          EnhancedKey = 0x0100;
// wVirtualKeyCode
inline constexpr uint16_t Back = 0x08, Tab = 0x09, Clear = 0x0C, Return = 0x0D, ShiftKey = 0x10,
                          Control = 0x11, Menu = 0x12, Pause = 0x13, Capital = 0x14,
                          Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23,
                          Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28,
                          Insert = 0x2D, Delete = 0x2E, LeftWin = 0x5B, RightWin = 0x5C,
                          Numpad0 = 0x60, Numpad9 = 0x69, Multiply = 0x6A, Add = 0x6B,
                          Separator = 0x6C, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F,
                          F1 = 0x70, F10 = 0x79, F11 = 0x7A, F12 = 0x7B, F24 = 0x87,
                          NumLock = 0x90, Scroll = 0x91, LeftShift = 0xA0, RightMenu = 0xA5;
}  // namespace console_keys

class ConsoleKeyDecoder {
 public:
  // The codes of one event appended to `codes`.
  void Feed(const ConsoleKeyEvent& event, std::vector<uint8_t>& codes);

 private:
  void FeedOnce(const ConsoleKeyEvent& event, std::vector<uint8_t>& codes);
  bool highSurrogate_ = false;  // the first half of a character outside the BMP came
};

// The code page 437 byte 128..255 that shows `c`, or 0 when there is none.
uint8_t Cp437HighByteOf(char32_t c);
