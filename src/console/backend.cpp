#include "console/backend.h"

#include <unistd.h>

#include <cstdlib>

#include "console/end_signals.h"
#include "console/program_end.h"
#include "console/stream_backend.h"
#include "console/terminal_backend.h"

namespace {
ConsoleBackend* Installed = nullptr;
}

void ConsoleBackend::Exit(int status) { std::exit(status); }

void InstallBackend(ConsoleBackend* backend) { Installed = backend; }
ConsoleBackend* InstalledBackend() { return Installed; }

void InstallDefaultBackend() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    CatchEndSignals();
    InstallBackend(StreamBackend());
    return;
  }
  // A person at a terminal the program cannot draw on would see nothing
  // until the end; the message already told them how to mend it.
  ConsoleBackend* backend = TerminalBackend();
  if (!backend) std::exit(UnusableTerminalStatus);
  InstallBackend(backend);
}
