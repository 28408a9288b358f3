// The backend a run of the program gets, by what its console is
// (InteractiveConsole of os/platform.h) and what this platform's build has.
#pragma once

class ConsoleBackend;

// The backend for this run, ready to use: the platform's screen backend
// (curses' terminal where it is built, the Win32 console, the page) for an
// interactive console, the stream backend otherwise. nullptr when a
// terminal cannot be driven; the message saying why is out already. Each
// platform has its own (default_backend_<platform>.cpp).
ConsoleBackend* PlatformBackend();

// Installs PlatformBackend's backend; a terminal that cannot be driven ends
// the process with UnusableTerminalStatus.
void InstallDefaultBackend();

// The terminal's own palette for the 16 colours, also where it takes direct
// colour (the option --terminal-colours; CATSCLAW_COLOURS=terminal does the
// same). Called before InstallDefaultBackend.
void KeepTerminalPalette();
bool TerminalPaletteKept();
