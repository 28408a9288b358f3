#include "console/backend.h"

#include <unistd.h>

#include <cstdlib>

#include "console/stream_backend.h"
#include "console/terminal_backend.h"

namespace {
ConsoleBackend* Installed = nullptr;
}

void ConsoleBackend::Exit(int status) { std::exit(status); }

void InstallBackend(ConsoleBackend* backend) { Installed = backend; }
ConsoleBackend* InstalledBackend() { return Installed; }

void InstallDefaultBackend() {
  ConsoleBackend* backend = nullptr;
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) backend = TerminalBackend();
  InstallBackend(backend ? backend : StreamBackend());
}
