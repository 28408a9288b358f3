#include "console/terminal_backend.h"

// Placeholder until the ncursesw backend lands: no terminal backend yet.
ConsoleBackend* TerminalBackend() { return nullptr; }
