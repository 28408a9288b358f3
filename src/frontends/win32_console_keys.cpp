#include "frontends/win32_console_keys.h"

#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/key_table.h"

namespace {

using namespace console_keys;

void Extended(std::vector<uint8_t>& codes, uint8_t scan) {
  codes.push_back(KeyExtended);
  codes.push_back(scan);
}

bool CtrlHeld(uint32_t state) { return state & (LeftCtrl | RightCtrl); }
bool AltHeld(uint32_t state) { return state & (LeftAlt | RightAlt); }
bool ShiftHeld(uint32_t state) { return state & Shift; }

// Keys that only change what other keys do.
bool IsModifierKey(uint16_t key) {
  return key == ShiftKey || key == Control || key == Menu || key == Capital ||
         key == LeftWin || key == RightWin || key == NumLock || key == Scroll ||
         (key >= LeftShift && key <= RightMenu);
}

// The scan code of a key of the table's `group`, 0 for another key.
uint8_t ScanOf(uint16_t key, KeyGroup group) {
  const KeyEntry* entry = KeyOfVirtualKey(key);
  return entry && entry->Group == group ? entry->Codes[1] : 0;
}

}  // namespace

void ConsoleKeyDecoder::Feed(const ConsoleKeyEvent& event, std::vector<uint8_t>& codes) {
  if (!event.KeyDown) return;
  const int times = event.RepeatCount > 0 ? event.RepeatCount : 1;
  for (int i = 0; i < times; ++i) FeedOnce(event, codes);
}

void ConsoleKeyDecoder::FeedOnce(const ConsoleKeyEvent& event, std::vector<uint8_t>& codes) {
  const uint16_t key = event.VirtualKey;
  const uint32_t state = event.ControlKeys;
  if (IsModifierKey(key)) return;
  const bool ctrl = CtrlHeld(state), alt = AltHeld(state), shift = ShiftHeld(state);
  // AltGr arrives as Ctrl+Alt and types its character.
  const bool altAlone = alt && !ctrl;

  if (const uint8_t scan = ScanOf(key, KeyGroup::Function); scan != 0)
    return Extended(codes, ctrl || alt || shift ? uint8_t{ScanOtherKey} : scan);
  if (const uint8_t scan = ScanOf(key, KeyGroup::Cursor); scan != 0 && event.Character == 0) {
    if (!ctrl && !alt && !shift) return Extended(codes, scan);
    if (ctrl && !alt && !shift && scan == ScanEnd) return Extended(codes, ScanCtrlEnd);
    if (ctrl && !alt && !shift && scan == ScanUp) return Extended(codes, ScanCtrlUp);
    return Extended(codes, ScanOtherKey);
  }
  // The keypad's operators and point, whatever they would type.
  if (key >= Multiply && key <= Divide) return Extended(codes, ScanOtherKey);
  if (key == Tab && shift && !ctrl && !alt) return Extended(codes, ScanShiftTab);
  if (key == Space && ctrl && !alt) return Extended(codes, ScanCtrlSpace);

  char16_t unit = event.Character;
  // Some consoles (wine's) report these keys without their character.
  if (unit == 0 && !altAlone) {
    if (key == Escape) unit = KeyEsc;
    if (key == Back) unit = KeyBackspace;
    if (key == Tab && !ctrl) unit = KeyTab;
    if (key == Return) unit = ctrl ? u'\n' : static_cast<char16_t>(KeyEnter);
  }
  if (unit == 0) {
    // A key that types nothing (Pause, the menu key, F13..F24, ...).
    return Extended(codes, ScanOtherKey);
  }
  if (altAlone) return Extended(codes, ScanOtherKey);
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    // The second half follows as an event of its own; the pair is one "?".
    highSurrogate_ = true;
    return;
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    highSurrogate_ = false;
    codes.push_back('?');
    return;
  }
  if (highSurrogate_) {
    highSurrogate_ = false;
    codes.push_back('?');  // a first half that nothing completed
  }
  if (unit < 128) {
    // Ctrl+Backspace types DEL and Ctrl+Enter a line feed: Backspace and
    // Enter, as on a terminal.
    codes.push_back(unit == 127    ? uint8_t{KeyBackspace}
                    : unit == u'\n' ? uint8_t{KeyEnter}
                                   : static_cast<uint8_t>(unit));
    return;
  }
  const uint8_t byte = Cp437ByteOf(unit);
  codes.push_back(byte != 0 ? byte : static_cast<uint8_t>('?'));
}
