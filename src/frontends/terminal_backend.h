// The terminal backend on ncursesw, used when standard input and output are
// both terminals.
//  - Screen: every cell as its code page 437 glyph in Unicode, or a plain
//    ASCII stand-in when the locale's codeset is not UTF-8; colours through
//    terminal_colours; the cells beyond 80x25 of a larger window black; a
//    window below 80x25 shows a short message instead until it is large
//    enough.
//  - Keys: every byte through the decoder of terminal_keys (one key per
//    escape sequence, the terminal description's key strings first); Esc
//    after 25 ms unless ESCDELAY is set; a typed non-ASCII character is one
//    code (its code page 437 byte, or "?"). For the run the terminal is
//    asked for xterm's metaSendsEscape on and numLock off (Alt keys and the
//    keypad send escape sequences) and bracketed paste off, given back as
//    they were at the end and while Ctrl+Z has stopped the program.
//  - End: Shutdown leaves the alternate screen and writes the final picture
//    on the normal screen, with the cursor below it. SIGINT, SIGTERM, SIGHUP
//    and SIGQUIT end the program through the same shutdown with status
//    128 + signal number.
#pragma once
#include <vector>

#include "screen/backend.h"
#include "frontends/terminal_keys.h"

// Sets the terminal up on the first call. Returns nullptr (after a one-line
// message on standard error) when curses cannot drive the terminal: TERM
// missing or unknown, or a terminal without cursor addressing.
ConsoleBackend* TerminalBackend();

// The sequences the decoder looks up first for `term` (terminal_keys'
// NamedSequencesFor) from its installed terminal description, read apart
// from any terminal in use: false when there is no such description. The
// key tables' tests walk every TERM so.
bool TerminfoKeyStrings(const char* term, std::vector<NamedSequence>& named);
