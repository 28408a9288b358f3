/*
 * Lets WriteProgramInfo end the run with its own status; otherwise RunCatsClaw's result is
 * returned.
 */
#include "shell/program_info.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  int status = 0;
  if (WriteProgramInfo(argc, argv, &status)) return status;
  return RunCatsClaw(argc, argv);
}
