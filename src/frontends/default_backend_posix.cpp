// POSIX: curses' terminal where standard input and output are both
// terminals and curses is built, the stream backend otherwise.
#include "frontends/default_backend.h"

#include "frontends/stream_backend.h"
#include "os/platform.h"
#if CATSCLAW_TERMINAL_BACKEND
#include "frontends/terminal_backend.h"
#endif

ConsoleBackend* PlatformBackend() {
#if CATSCLAW_TERMINAL_BACKEND
  if (InteractiveConsole()) return TerminalBackend();
#endif
  CatchEndSignals();
  return StreamBackend();
}
