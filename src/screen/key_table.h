// The keyboard the program knows, written once: every key a front end
// delivers as a key of its own, with its codes (one byte, or 0 and a scan
// code) and the names the terminal description, the Win32 console and the
// browser give it. The terminal's and the Win32 console's decoders take
// their keys from here, and the page from the module (web/page_exports.cpp).
// How a terminal's bytes or a console's events are read is the decoders'
// own; what each key is, is here. Typed characters are their code page 437
// bytes (screen/cp437.h).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "screen/console.h"

// Scan codes of the keys the front ends deliver beyond those the screens
// name (screen/console.h): each is a key of its own, so that it is never
// taken for another, and no screen gives it a meaning.
enum : uint8_t {
  ScanCtrlSpace = 3,      // Ctrl+Space (the byte 0 of a terminal)
  ScanShiftTab = 15,
  ScanKeypadCentre = 76,  // the keypad's 5 with NumLock off
  ScanF11 = 133,
  ScanF12 = 134,
};

enum class KeyGroup {
  Function,  // F1..F12
  Cursor,    // the cursor block and the keypad's centre: arrows, Home, End, PgUp, PgDn, Insert, Delete
  Typing,    // Enter, Tab, Backspace, Esc: one byte each
  Modified,  // a key with a modifier that is a key of its own: Ctrl+End, Ctrl+Up, Shift+Tab, Ctrl+Space
};

struct KeyEntry {
  KeyGroup Group;
  uint8_t Codes[2];
  uint8_t CodeCount;
  // The browser's name (KeyboardEvent.key), with Ctrl held for the
  // Modified keys; nullptr for a key the page leaves to the browser.
  const char* BrowserName;
  // The terminal description's key strings for it (up to two), nullptr when
  // none.
  const char* Capabilities[2];
  // The Win32 virtual key (the unmodified key for a Modified one), 0 when none.
  uint16_t VirtualKey;
};

std::span<const KeyEntry> KeyTable();

// The Win32 console's values of a key event (KEY_EVENT_RECORD), which the
// table and the Win32 decoder name keys by.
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

// The Function or Cursor key of a Win32 virtual key; nullptr for any other.
const KeyEntry* KeyOfVirtualKey(uint16_t virtualKey);
// The key the page sends for a browser key name, with Ctrl held or not;
// nullptr for a key the page leaves to the browser.
const KeyEntry* KeyOfBrowserName(std::string_view name, bool ctrl);
