// The stream backend: the scripting and test interface, used whenever
// standard input or output is not a terminal. Each input byte is one key
// code; the final screen goes to standard output as 25 lines of UTF-8 text.
#pragma once
#include <string>

#include "screen/backend.h"

ConsoleBackend* StreamBackend();

// The screen as 25 lines of UTF-8 text, trailing blanks removed, each ended
// with a line feed.
std::string ScreenAsUtf8Text(const ScreenBuffer& screen);
