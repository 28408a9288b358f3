// Windows: the Win32 console where both standard handles are consoles, the
// stream backend otherwise; the end signals caught for both.
#include "frontends/default_backend.h"

#include "frontends/stream_backend.h"
#include "frontends/win32_console_backend.h"
#include "os/platform.h"

ConsoleBackend* PlatformBackend() {
  CatchEndSignals();
  if (InteractiveConsole()) return Win32ConsoleBackend();
  return StreamBackend();
}
