#include "frontends/default_backend.h"

#include <cstdlib>

#include "os/program_end.h"
#include "screen/backend.h"

void InstallDefaultBackend() {
  // A person at a terminal the program cannot draw on would see nothing
  // until the end; the message already told them how to mend it.
  ConsoleBackend* backend = PlatformBackend();
  if (!backend) std::exit(UnusableTerminalStatus);
  InstallBackend(backend);
}

namespace {
bool PaletteKept = false;
}

void KeepTerminalPalette() { PaletteKept = true; }
bool TerminalPaletteKept() { return PaletteKept; }
