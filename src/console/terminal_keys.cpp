#include "console/terminal_keys.h"

#include <curses.h>

#include "console/console.h"
#include "console/cp437.h"

namespace {

constexpr CursesKeyRow Ext(int key, uint8_t scan) { return {key, 2, {KeyExtended, scan}}; }
constexpr CursesKeyRow One(int key, uint8_t code) { return {key, 1, {code, 0}}; }

// The scan codes of the keys beyond those the program names.
constexpr uint8_t ScanShiftTab = 15;
constexpr uint8_t ScanKeypadCentre = 76;
constexpr uint8_t ScanF11 = 133;
constexpr uint8_t ScanF12 = 134;
constexpr uint8_t ScanCtrlSpace = 3;

}  // namespace

const CursesKeyRow CursesKeyTable[] = {
    Ext(KEY_F(1), ScanF1),   Ext(KEY_F(2), ScanF2),   Ext(KEY_F(3), ScanF3),
    Ext(KEY_F(4), ScanF4),   Ext(KEY_F(5), ScanF5),   Ext(KEY_F(6), ScanF6),
    Ext(KEY_F(7), ScanF7),   Ext(KEY_F(8), ScanF8),   Ext(KEY_F(9), ScanF9),
    Ext(KEY_F(10), ScanF10), Ext(KEY_F(11), ScanF11), Ext(KEY_F(12), ScanF12),
    Ext(KEY_HOME, ScanHome), Ext(KEY_A1, ScanHome),   Ext(KEY_FIND, ScanHome),
    Ext(KEY_UP, ScanUp),
    Ext(KEY_PPAGE, ScanPgUp), Ext(KEY_A3, ScanPgUp),
    Ext(KEY_LEFT, ScanLeft), Ext(KEY_B2, ScanKeypadCentre), Ext(KEY_RIGHT, ScanRight),
    Ext(KEY_END, ScanEnd),   Ext(KEY_C1, ScanEnd),    Ext(KEY_SELECT, ScanEnd),
    Ext(KEY_DOWN, ScanDown),
    Ext(KEY_NPAGE, ScanPgDn), Ext(KEY_C3, ScanPgDn),
    Ext(KEY_IC, ScanInsert), Ext(KEY_DC, ScanDelete),
    Ext(KEY_BTAB, ScanShiftTab),
    One(KEY_BACKSPACE, KeyBackspace),
    One(KEY_ENTER, KeyEnter),
};
const int CursesKeyTableSize = sizeof CursesKeyTable / sizeof CursesKeyTable[0];

const ExtraSequenceRow ExtraSequenceTable[] = {
    {"\033[1~", SequenceKey::Home},   {"\033[7~", SequenceKey::Home},
    {"\033[H", SequenceKey::Home},    {"\033OH", SequenceKey::Home},
    {"\033[4~", SequenceKey::End},    {"\033[8~", SequenceKey::End},
    {"\033[F", SequenceKey::End},     {"\033OF", SequenceKey::End},
    {"\033[1;5F", SequenceKey::CtrlEnd}, {"\033[4;5~", SequenceKey::CtrlEnd},
    {"\033[8^", SequenceKey::CtrlEnd},
    // Arrows and paging keys in both cursor-key modes, for terminals that
    // ignore the keypad-transmit request.
    {"\033[A", SequenceKey::Up},      {"\033OA", SequenceKey::Up},
    {"\033[B", SequenceKey::Down},    {"\033OB", SequenceKey::Down},
    {"\033[C", SequenceKey::Right},   {"\033OC", SequenceKey::Right},
    {"\033[D", SequenceKey::Left},    {"\033OD", SequenceKey::Left},
    {"\033[5~", SequenceKey::PgUp},   {"\033[6~", SequenceKey::PgDn},
    // F1..F4 as vt100, rxvt/putty and the linux console send them.
    {"\033OP", SequenceKey::F1},      {"\033OQ", SequenceKey::F2},
    {"\033OR", SequenceKey::F3},      {"\033OS", SequenceKey::F4},
    {"\033[11~", SequenceKey::F1},    {"\033[12~", SequenceKey::F2},
    {"\033[13~", SequenceKey::F3},    {"\033[14~", SequenceKey::F4},
    {"\033[[A", SequenceKey::F1},     {"\033[[B", SequenceKey::F2},
    {"\033[[C", SequenceKey::F3},     {"\033[[D", SequenceKey::F4},
};
const int ExtraSequenceTableSize = sizeof ExtraSequenceTable / sizeof ExtraSequenceTable[0];

int CursesKeyFor(SequenceKey key, int ctrlEndKey) {
  switch (key) {
    case SequenceKey::F1: return KEY_F(1);
    case SequenceKey::F2: return KEY_F(2);
    case SequenceKey::F3: return KEY_F(3);
    case SequenceKey::F4: return KEY_F(4);
    case SequenceKey::Home: return KEY_HOME;
    case SequenceKey::End: return KEY_END;
    case SequenceKey::Up: return KEY_UP;
    case SequenceKey::Down: return KEY_DOWN;
    case SequenceKey::Left: return KEY_LEFT;
    case SequenceKey::Right: return KEY_RIGHT;
    case SequenceKey::PgUp: return KEY_PPAGE;
    case SequenceKey::PgDn: return KEY_NPAGE;
    case SequenceKey::CtrlEnd: return ctrlEndKey;
  }
  return 0;
}

uint8_t UnicodeToCp437High(char32_t c) {
  if (c < 0x80) return 0;
  for (int b = 128; b < 256; ++b)
    if (Cp437ToUnicode(static_cast<uint8_t>(b)) == c) return static_cast<uint8_t>(b);
  return 0;
}

namespace {

// Ends a UTF-8 character that will not be completed: one "?" for it.
int FlushBroken(TerminalKeyDecoder& d, uint8_t* out) {
  if (d.PendingCount == 0) return 0;
  d.PendingCount = 0;
  d.Expected = 0;
  out[0] = UnknownCharacterCode;
  return 1;
}

// The length of the UTF-8 character that starts with `lead`, 0 if it
// cannot start one.
int Utf8Length(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

char32_t Utf8Value(const uint8_t* bytes, int count) {
  char32_t value = bytes[0] & (0x7F >> count);
  for (int i = 1; i < count; ++i) value = (value << 6) | (bytes[i] & 0x3F);
  return value;
}

// One UTF-8 byte above 127.
int DecodeHighByte(TerminalKeyDecoder& d, uint8_t b, uint8_t* out) {
  if (b < 0xC0) {  // a continuation byte
    if (d.PendingCount == 0) {
      out[0] = UnknownCharacterCode;
      return 1;
    }
    d.Pending[d.PendingCount++] = b;
    if (d.PendingCount < d.Expected) return 0;
    const char32_t c = Utf8Value(d.Pending, d.PendingCount);
    const int minimum = d.Expected == 2 ? 0x80 : d.Expected == 3 ? 0x800 : 0x10000;
    d.PendingCount = 0;
    d.Expected = 0;
    const uint8_t code = c >= static_cast<char32_t>(minimum) ? UnicodeToCp437High(c) : 0;
    out[0] = code ? code : UnknownCharacterCode;
    return 1;
  }
  int n = FlushBroken(d, out);
  const int length = Utf8Length(b);
  if (length == 0) {
    out[n++] = UnknownCharacterCode;
    return n;
  }
  d.Pending[0] = b;
  d.PendingCount = 1;
  d.Expected = length;
  return n;
}

}  // namespace

int DecodeTerminalInput(TerminalKeyDecoder& d, int input, uint8_t out[3]) {
  if (input > 255) {
    int n = FlushBroken(d, out);
    if (input == d.CtrlEndKey) {
      out[n++] = KeyExtended;
      out[n++] = ScanCtrlEnd;
      return n;
    }
    for (int i = 0; i < CursesKeyTableSize; ++i) {
      const CursesKeyRow& row = CursesKeyTable[i];
      if (row.CursesKey != input) continue;
      for (int k = 0; k < row.Count; ++k) out[n++] = row.Codes[k];
      return n;
    }
    return n;
  }
  if (input < 0) return 0;
  const uint8_t b = static_cast<uint8_t>(input);
  if (b >= 0x80) {
    if (!d.Utf8) {
      out[0] = UnknownCharacterCode;
      return 1;
    }
    return DecodeHighByte(d, b, out);
  }
  int n = FlushBroken(d, out);
  if (b == 0) {
    out[n++] = KeyExtended;
    out[n++] = ScanCtrlSpace;
  } else if (b == 127 || b == 8) {
    out[n++] = KeyBackspace;
  } else {
    out[n++] = b;
  }
  return n;
}
