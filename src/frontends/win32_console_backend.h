// The Win32 console backend, used on Windows when standard input and output
// are both consoles (cmd, PowerShell, Windows Terminal).
//  - Screen: the 80x25 cells in a screen buffer of its own (the console's
//    own text stays untouched behind it), written whole with
//    WriteConsoleOutputW: code page 437 glyphs, the 16 colours as the
//    console's attributes (win32_console_picture.h); a window below 80x25
//    shows the short message instead until it is large enough; keys typed
//    meanwhile are dropped.
//  - Keys: ReadConsoleInputW, each key event through the decoder of
//    win32_console_keys.h.
//  - End: Ctrl+C, Ctrl+Break and the close button are end signals
//    (os/platform.h): the key wait returns and the program ends through
//    its own shutdown. Shutdown gives the console its own screen buffer and
//    modes back and writes the final picture there, the cursor below it.
#pragma once
#include "screen/backend.h"

// Sets the console up on the first call; nullptr when it cannot be used.
ConsoleBackend* Win32ConsoleBackend();
