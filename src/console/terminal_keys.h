// Key decoding of the terminal backend: what curses delivers (bytes and
// curses key constants) turned into the program's key codes. Pure: the
// backend feeds it, the tests walk its tables.
#pragma once
#include <cstdint>

// A curses key constant and the program's codes for it (1 or 2 codes; an
// extended key is 0 and its scan code).
struct CursesKeyRow {
  int CursesKey;
  uint8_t Count;
  uint8_t Codes[2];
};
extern const CursesKeyRow CursesKeyTable[];
extern const int CursesKeyTableSize;

// What an added escape sequence stands for.
enum class SequenceKey { F1, F2, F3, F4, Home, End, Up, Down, Left, Right, PgUp, PgDn, CtrlEnd };

// Escape sequences the terminal descriptions often lack, added to curses'
// key table with define_key (tmux and xterm send Home as ESC [1~ and End as
// ESC [4~, screen sends Ctrl+End as ESC [1;5F, ...).
struct ExtraSequenceRow {
  const char* Sequence;
  SequenceKey Key;
};
extern const ExtraSequenceRow ExtraSequenceTable[];
extern const int ExtraSequenceTableSize;

// The curses key constant that an added sequence is bound to; Ctrl+End has
// no constant of its own and is bound to `ctrlEndKey`.
int CursesKeyFor(SequenceKey key, int ctrlEndKey);

// A key code of our own for Ctrl+End, used when the terminal description has
// none (it lies far above the codes curses gives its own extended keys).
inline constexpr int OwnCtrlEndKey = 0x7E00;

// The code a typed character outside code page 437 arrives as: "?", which
// no screen knows, so it counts as an unknown key everywhere.
inline constexpr uint8_t UnknownCharacterCode = '?';

// Decoder state: the locale's kind and the bytes of a UTF-8 character that
// has not arrived whole yet.
struct TerminalKeyDecoder {
  bool Utf8 = true;         // the terminal sends UTF-8
  int CtrlEndKey = OwnCtrlEndKey;  // the curses code that stands for Ctrl+End
  uint8_t Pending[4] = {};
  int PendingCount = 0;
  int Expected = 0;         // length of the UTF-8 character being assembled
};

// Feeds one value returned by wgetch (a byte 0..255 or a curses key
// constant) and stores the resulting program codes in `out`; returns how
// many (0..3). Rules:
//  - curses key constants go through CursesKeyTable; one not in it gives no
//    code at all (an unknown terminal key is dropped);
//  - Backspace as KEY_BACKSPACE, 127 or 8 is 8; Enter (13, KEY_ENTER) is 13;
//  - the byte 0 (Ctrl+Space) is the extended key 0, 3, as the keyboard
//    gives it, so that no lone 0 ever waits for a scan code;
//  - other bytes below 128 are passed as they are;
//  - a non-ASCII character (UTF-8) is one code: its code page 437 byte when
//    code page 437 has the character (é is 130), "?" otherwise; broken UTF-8
//    gives "?" per broken piece; without a UTF-8 locale every byte above 127
//    is "?".
int DecodeTerminalInput(TerminalKeyDecoder& decoder, int input, uint8_t out[3]);

// The code page 437 byte 128..255 that shows `c`, or 0 when there is none.
uint8_t UnicodeToCp437High(char32_t c);
