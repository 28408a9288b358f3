// SCAFFOLD: placeholder so the tree links while this module is being written.
#include "shell/startup.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/program_end.h"
int RunCatsClaw(int, char**) {
  InstallDefaultBackend();
  InitConsole();
  EndProgram(0);
}
