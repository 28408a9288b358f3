#include "screen/backend.h"

#include <cstdlib>

#include "os/platform.h"
#include "os/program_end.h"

namespace {
ConsoleBackend* Installed = nullptr;
}

void ConsoleBackend::Exit(int status) { std::exit(status); }

void InstallBackend(ConsoleBackend* backend) { Installed = backend; }
ConsoleBackend* InstalledBackend() { return Installed; }

void InstallDefaultBackend() {
  // A person at a terminal the program cannot draw on would see nothing
  // until the end; the message already told them how to mend it.
  ConsoleBackend* backend = PlatformBackend();
  if (!backend) std::exit(UnusableTerminalStatus);
  InstallBackend(backend);
}
