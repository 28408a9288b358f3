/*
 * Starts one child process with a pipe as its standard input, feeds it the whole input, then waits
 * for it and turns its exit status and resource usage into a ProcessRun. The clock starts just
 * before the fork and stops after the wait, so the exec and the feeding of the keys count too.
 */
#include "process_runs.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

ProcessRun RunProgramOnce(const std::string& program, const std::string& folder,
                          const std::string& input) {
  ProcessRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[0], 0);
    close(pipeFds[0]);
    close(pipeFds[1]);
    int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    if (chdir(folder.c_str()) != 0) _exit(127);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[0]);
  if (pid < 0) {
    close(pipeFds[1]);
    return run;
  }
  // The input is small (a few dozen key codes): it fits the pipe at once.
  size_t written = 0;
  while (written < input.size()) {
    ssize_t n = write(pipeFds[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // The child has closed its own copy of the write end, so this close gives it end of file; a
  // child reading to the end would otherwise keep the wait hanging.
  close(pipeFds[1]);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  auto end = std::chrono::steady_clock::now();
  run.Seconds = std::chrono::duration<double>(end - start).count();
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.PeakMemoryKb = usage.ru_maxrss;
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
  run.CpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return run;
}
