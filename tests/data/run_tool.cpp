/*
 * Runs a built tool through the shell with both output streams sent to a scratch file, then turns
 * the shell's status into an exit code. The scratch file can be removed only after its text has
 * been read into the result.
 */
#include "run_tool.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "support/run_program.h"

ToolRun RunTool(const std::string& tool, const std::string& arguments) {
#ifdef _WIN32
  const std::string scratch = MakeTempFolder();
  const std::string outName = scratch + "\\out";
#else
  char outName[] = "/tmp/catsclaw-tool-XXXXXX";
  ::close(::mkstemp(outName));
#endif
  const std::string command =
      BuiltShellCommand(tool) + " " + arguments + " >" + Quoted(outName) + " 2>&1";
  const int status = std::system(command.c_str());
  ToolRun run;
#ifdef _WIN32
  // cmd.exe's status is the tool's exit code.
  run.Status = status;
#else
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  run.Output = ReadFile(outName);
#ifdef _WIN32
  // Taking an error code keeps a failed clean-up from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
#else
  ::unlink(outName);
#endif
  return run;
}
