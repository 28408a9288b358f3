// The terminal backend on ncursesw, used when standard input and output are
// both terminals.
#pragma once
#include "console/backend.h"

ConsoleBackend* TerminalBackend();
