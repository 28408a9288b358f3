// The web backend: the program's screen in a browser page. Each Present
// hands the 80x25 cells and the cursor to the page, which draws them as
// text; each key wait awaits the page's next key (the program runs with
// emscripten's ASYNCIFY, so the wait lets the browser go on). Built on the
// web platform only.
#pragma once
#include "screen/backend.h"

ConsoleBackend* WebBackend();
