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

#include "screen/key_table.h"

// A key event as the console reports it (KEY_EVENT_RECORD), with the
// console's own values for the virtual keys and the control key state.
struct ConsoleKeyEvent {
  bool KeyDown = true;
  uint16_t RepeatCount = 1;
  uint16_t VirtualKey = 0;
  char16_t Character = 0;  // the UTF-16 unit the key types, 0 for none
  uint32_t ControlKeys = 0;
};


class ConsoleKeyDecoder {
 public:
  // The codes of one event appended to `codes`.
  void Feed(const ConsoleKeyEvent& event, std::vector<uint8_t>& codes);

 private:
  void FeedOnce(const ConsoleKeyEvent& event, std::vector<uint8_t>& codes);
  bool highSurrogate_ = false;  // the first half of a character outside the BMP came
};
