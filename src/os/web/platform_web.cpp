// The web platform (emscripten): the page in a browser, or node running the
// stream program. No signal ever reaches the program, and every read of
// standard input under node is a blocking one, so there is nothing to wait
// for and no wake-up. Files live in emscripten's file system: the page's
// in-memory one, or the real one under node (NODERAWFS).
#include "os/platform.h"

#include <emscripten.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "os/files.h"
#include "os/program_end.h"
#include "os/posix/unix_files.h"

Platform ThisPlatform() { return Platform::Web; }

// ---- The end signals: none come.

void CatchEndSignals() {}
void HoldEndSignals() {}
void DieOfEndSignal(int signal) { std::exit(128 + signal); }
void ReleaseEndSignals() {}
int PendingEndSignal() { return 0; }
EndSignalWake EndSignalWakeUp() { return {}; }
void DrainEndSignalWake() {}
void EndOnPendingSignal() {}

// ---- Waiting, and what the console is

void WaitUntilReady(int, bool) {}

bool InteractiveConsole() {
  // Under node the program is the stream program (isatty says yes to every
  // descriptor there, so it cannot tell); in a page, the page's screen.
  return EM_ASM_INT({ return ENVIRONMENT_IS_NODE ? 1 : 0; }) == 0;
}

// ---- Files

int OpenDescriptor(const std::string& path, FileAccess access) {
  return OpenUnixDescriptor(path, access, O_CLOEXEC);
}

// Standard input, output and error are always there.
void OpenClosedStandardDescriptors() {}

// One program at a time runs in a page or a node process: nobody else can
// append to its files.
AppendLock TryLockForAppend(int) { return AppendLock::Taken; }

// No end signals here: the wait is a plain pause.
void WaitForEndSignal(int ms) { ::poll(nullptr, 0, ms); }

bool DeviceTakesReport(int fd) { return ::lseek(fd, 0, SEEK_END) >= 0; }
