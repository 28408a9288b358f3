#include "run_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/run_program.h"

ToolRun RunTool(const std::string& tool, const std::string& arguments) {
  char outName[] = "/tmp/catsclaw-tool-XXXXXX";
  ::close(::mkstemp(outName));
  const std::string command =
      BuiltShellCommand(tool) + " " + arguments + " >" + Quoted(outName) + " 2>&1";
  const int status = std::system(command.c_str());
  ToolRun run;
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Output = ReadFile(outName);
  ::unlink(outName);
  return run;
}
