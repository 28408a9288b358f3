#include "screen/backend.h"

#include <cstdlib>

#include "os/program_end.h"
#include "screen/console.h"

namespace {

ConsoleBackend* Installed = nullptr;

// The end of the program's view of the installed backend and the screen.
class BackendAtEnd final : public ConsoleAtEnd {
 public:
  void Release() override {
    Installed->Release(Screen(), AbsoluteCursorColumn(), AbsoluteCursorRow());
  }
  int WriteFinalScreen() override {
    Installed->Shutdown(Screen(), AbsoluteCursorColumn(), AbsoluteCursorRow());
    return Installed->FinalScreenError();
  }
  [[noreturn]] void Exit(int status) override {
    Installed->Exit(status);
    std::exit(status);  // the backend's Exit never returns; this says so
  }
};

BackendAtEnd AtEnd;

}  // namespace

void ConsoleBackend::Exit(int status) { std::exit(status); }

void InstallBackend(ConsoleBackend* backend) {
  Installed = backend;
  SetConsoleAtEnd(backend ? &AtEnd : nullptr);
}
ConsoleBackend* InstalledBackend() { return Installed; }
