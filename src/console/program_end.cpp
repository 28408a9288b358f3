#include "console/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/backend.h"
#include "console/console.h"

namespace {

// Hands the terminal back once, whichever way the program ends.
void ShutdownConsole() {
  if (ConsoleBackend* backend = InstalledBackend())
    backend->Shutdown(Screen(), AbsoluteCursorColumn(), AbsoluteCursorRow());
}

[[noreturn]] void ExitWith(int status) {
  if (ConsoleBackend* backend = InstalledBackend()) backend->Exit(status);
  std::exit(status);
}

}  // namespace

void EndProgram(int status) {
  ShutdownConsole();
  ExitWith(status);
}

void FatalIoError(int code, const std::string& path) {
  ShutdownConsole();
  const char* reason = code == ReadPastEndError ? "read past the end of the file"
                       : code == DiskFullError  ? "disk full"
                                                : std::strerror(code);
  std::fprintf(stderr, "Cat's-Claw: fatal I/O error %d (%s): %s\n", code, reason,
               path.c_str());
  std::fflush(stderr);
  ExitWith(code);
}
