// The web: the page's screen in a browser, the stream backend under node.
#include "frontends/default_backend.h"

#include "frontends/stream_backend.h"
#include "frontends/web_backend.h"
#include "os/platform.h"

ConsoleBackend* PlatformBackend() {
  if (InteractiveConsole()) return WebBackend();
  return StreamBackend();
}
